/*
 * Groups rows by key columns and computes results per group. group_index gives every row a group
 * number and every group its key cells, and all the group functions start from it. Aggregates and
 * sizes then yield one row per group, with key_part supplying the leading columns; head and nth
 * pick source rows through row_take; transform spreads the group results back over the rows. Std
 * needs each group's mean first, so per_group gathers the values for it, while the other
 * aggregates come from accumulate's running totals.
 */
#include "services/data/dframe/groupby/groupby.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/worker_pool.h"
#include "services/data/dframe/construct/columns.h"
#include "services/data/dframe/select/keys.h"
#include "services/data/dframe/transform/derive.h"

namespace tarn::dframe {

namespace {

namespace pool = core::worker_pool;

std::vector<std::pair<std::string, Series>> key_part(const GroupIndex& g) {
    std::vector<std::pair<std::string, Series>> cols;
    for (std::size_t i = 0; i < g.key_names.size(); ++i) cols.emplace_back(g.key_names[i], g.key_columns[i]);
    return cols;
}

// Position of every row within its group and the size of every group.
void positions(const GroupIndex& g, std::vector<std::uint64_t>& pos, std::vector<std::uint64_t>& size) {
    size.assign(static_cast<std::size_t>(g.groups), 0);
    pos.resize(g.row_groups.size());
    // The size doubles as a running counter: row groups 0, 1, 0, 0 give positions 0, 0, 1, 2 and
    // end with sizes 3 and 1.
    for (std::size_t i = 0; i < pos.size(); ++i) pos[i] = size[g.row_groups[i]]++;
}

}  // namespace

GroupIndex group_index(const TarnDFrame& f, const std::vector<std::string>& keys) {
    GroupIndex g;
    std::vector<const Series*> cols;
    for (const std::string& name : keys) {
        const Series& s = f.get(name);
        // A key given twice counts once, at its first place, so the key columns never clash among
        // themselves.
        if (std::find(g.key_names.begin(), g.key_names.end(), name) == g.key_names.end()) {
            g.key_names.push_back(name);
            cols.push_back(&s);
        }
    }
    const std::size_t n = static_cast<std::size_t>(f.n_rows());
    keys::Numbering numbering;
    if (keys.size() == 1) {
        numbering = keys::by_text(*cols[0]);
    } else {
        std::vector<ColumnRef> refs;
        for (const Series* s : cols) refs.push_back(ColumnRef::of(*s));
        numbering = keys::by_cells(refs, n);
    }
    for (const Series* s : cols) {
        // Text keys share the source's texts; others are written once per group.
        if (s->kind() == Kind::Str) {
            // first_rows holds one row per group, so the key column gets one cell per group.
            g.key_columns.push_back(s->take(numbering.first_rows));
        } else {
            g.key_columns.push_back(str_series(keys::group_texts(*s, numbering)));
        }
    }
    g.groups = numbering.count();
    // Moved only after the key texts and the group count were taken from the numbering.
    g.row_groups = std::move(numbering.row_groups);
    return g;
}

namespace groupby {

GroupAcc GroupAcc::make(std::size_t groups) {
    GroupAcc a;
    a.sum.assign(groups, 0.0);
    // The infinities lose to any finite number, so the first value needs no special case; a count
    // of zero marks a group where they still stand.
    a.min.assign(groups, std::numeric_limits<double>::infinity());
    a.max.assign(groups, -std::numeric_limits<double>::infinity());
    a.count.assign(groups, 0);
    return a;
}

// Both sides must cover the same groups, since the right side is indexed by this side's length.
void GroupAcc::merge(const GroupAcc& right) {
    for (std::size_t k = 0; k < sum.size(); ++k) {
        sum[k] += right.sum[k];
        min[k] = std::min(min[k], right.min[k]);
        max[k] = std::max(max[k], right.max[k]);
        count[k] += right.count[k];
    }
}

std::vector<double> GroupAcc::resolve(Agg agg) const {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> out(sum.size(), NaN);
    for (std::size_t k = 0; k < out.size(); ++k) {
        // A group without numbers has count 0 and sum 0, but NaN for min, max and mean.
        const bool none = count[k] == 0;
        switch (agg) {
        case Agg::Count: out[k] = static_cast<double>(count[k]); break;
        case Agg::Sum: out[k] = sum[k]; break;
        case Agg::Min: out[k] = none ? NaN : min[k]; break;
        case Agg::Max: out[k] = none ? NaN : max[k]; break;
        case Agg::Mean: out[k] = none ? NaN : sum[k] / static_cast<double>(count[k]); break;
        // These totals hold no sum of squares, so the NaN set above stays; per_group computes Std
        // on another path.
        case Agg::Std: break;
        }
    }
    return out;
}

GroupAcc accumulate(std::span<const double> values, std::span<const std::uint64_t> row_groups, std::size_t groups) {
    const std::size_t n = std::min(values.size(), row_groups.size());
    std::size_t len = std::max<std::size_t>(4096, n / std::max<std::size_t>(1, pool::worker_count()));
    // Capped at n, then raised to at least 1 so that empty input never gives a piece length of
    // zero.
    len = std::max<std::size_t>(1, std::min(len, n));
    // Many groups: fewer pieces, so the pieces' tables stay about the size of
    // the input.
    while (pool::chunk_count(n, len) > 1 && pool::chunk_count(n, len) * groups > 2 * n) len *= 2;
    const std::size_t pieces = pool::chunk_count(n, len);
    std::vector<GroupAcc> partial(pieces);
    pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        GroupAcc a = GroupAcc::make(groups);
        for (std::size_t i = lo; i < hi; ++i) {
            const double x = values[i];
            // NaN cells add nothing, not even to the count, so Count gives the numbers in a group
            // rather than its rows.
            if (std::isnan(x)) continue;
            const std::uint64_t g = row_groups[i];
            a.sum[g] += x;
            if (x < a.min[g]) a.min[g] = x;
            if (x > a.max[g]) a.max[g] = x;
            ++a.count[g];
        }
        partial[c] = std::move(a);
    });
    // Empty input runs no piece, yet the caller still needs an entry for each group.
    if (pieces == 0) return GroupAcc::make(groups);
    GroupAcc out = std::move(partial[0]);
    // Merged in piece order, whichever piece finished first. The piece length depends on the
    // worker count, so the last digits of a floating-point sum can too.
    for (std::size_t c = 1; c < pieces; ++c) out.merge(partial[c]);
    return out;
}

double agg_one_slow(std::span<const double> values) {
    double sum = 0.0;
    std::size_t n = 0;
    for (double v : values) {
        if (std::isnan(v)) continue;
        sum += v;
        ++n;
    }
    if (n == 0) return std::numeric_limits<double>::quiet_NaN();
    const double mean = sum / static_cast<double>(n);
    double sq = 0.0;
    for (double v : values) {
        if (!std::isnan(v)) sq += (v - mean) * (v - mean);
    }
    // Divides by n, not n - 1: values 2 and 4 have mean 3 and squares adding to 2, giving 1. A
    // single finite number gives 0.
    return std::sqrt(sq / static_cast<double>(n));
}

std::vector<double> per_group(std::span<const double> values, const GroupIndex& g, Agg agg) {
    const std::size_t groups = static_cast<std::size_t>(g.groups);
    if (agg != Agg::Std) return accumulate(values, g.row_groups, groups).resolve(agg);
    // Every group's values in row order, gathered by a counting pass.
    const std::size_t n = std::min(values.size(), g.row_groups.size());
    std::vector<std::size_t> start(groups + 1, 0);
    // Counts go one slot to the right so that the running sum turns them into starts: row groups
    // 0, 1, 0 give 0, 2, 1 and then 0, 2, 3. Group k's values lie from start[k] up to start[k +
    // 1].
    for (std::size_t i = 0; i < n; ++i) ++start[g.row_groups[i] + 1];
    for (std::size_t k = 0; k < groups; ++k) start[k + 1] += start[k];
    std::vector<double> gathered(n);
    // A separate set of write cursors, since start is still needed to cut the slices. Values 5, 6,
    // 7 in groups 0, 1, 0 are gathered as 5, 7, 6.
    std::vector<std::size_t> at(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < n; ++i) gathered[at[g.row_groups[i]]++] = values[i];
    std::vector<double> out(groups);
    for (std::size_t k = 0; k < groups; ++k) {
        out[k] = agg_one_slow(std::span<const double>(gathered).subspan(start[k], start[k + 1] - start[k]));
    }
    return out;
}

}  // namespace groupby

TarnDFrame group_agg(const TarnDFrame& f, const std::vector<std::string>& keys,
                     const std::vector<std::pair<std::string, std::string>>& spec) {
    std::vector<Agg> aggs;
    aggs.reserve(spec.size());
    // All aggregate names are resolved before any column is looked up, so a name refused here
    // costs no grouping.
    for (const auto& entry : spec) aggs.push_back(agg_named(GROUP_AGGS, entry.second, "TarnDFrameGroupBy.agg"));
    const GroupIndex g = group_index(f, keys);
    std::vector<std::pair<std::string, Series>> cols = key_part(g);
    for (std::size_t e = 0; e < spec.size(); ++e) {
        const std::string& col = spec[e].first;
        // Declared before the span and kept for the whole pass, because the span may view cells
        // placed in it.
        std::vector<double> scratch;
        const std::span<const double> values = f64_cells(f.get(col), scratch);
        // Throws when the spec names a key column or the same column twice, as the result would
        // hold that name twice.
        push_column(cols, col, Series::f64(groupby::per_group(values, g, aggs[e])));
    }
    return TarnDFrame::from_columns(std::move(cols), g.groups);
}

TarnDFrame group_agg_all(const TarnDFrame& f, const std::vector<std::string>& keys, Agg agg) {
    const GroupIndex g = group_index(f, keys);
    std::vector<std::pair<std::string, Series>> cols = key_part(g);
    for (const std::string& col : f.numeric_columns()) {
        // A numeric key already stands in the result as a key column, so it is not aggregated as
        // well.
        if (std::find(g.key_names.begin(), g.key_names.end(), col) != g.key_names.end()) continue;
        push_column(cols, col,
                    Series::f64(groupby::accumulate(f.get(col).f64s(), g.row_groups, g.groups).resolve(agg)));
    }
    return TarnDFrame::from_columns(std::move(cols), g.groups);
}

TarnDFrame group_size(const TarnDFrame& f, const std::vector<std::string>& keys) {
    const GroupIndex g = group_index(f, keys);
    std::vector<double> size(static_cast<std::size_t>(g.groups), 0.0);
    // Counts rows whatever their cells hold, unlike Count, which skips NaN.
    for (std::uint64_t k : g.row_groups) size[k] += 1.0;
    std::vector<std::pair<std::string, Series>> cols = key_part(g);
    // A key column that is itself named size makes this throw.
    push_column(cols, "size", Series::f64(std::move(size)));
    return TarnDFrame::from_columns(std::move(cols), g.groups);
}

TarnDFrame group_head(const TarnDFrame& f, const std::vector<std::string>& keys, std::uint64_t n, bool last) {
    const GroupIndex g = group_index(f, keys);
    std::vector<std::uint64_t> pos, size;
    positions(g, pos, size);
    std::vector<std::uint64_t> rows;
    for (std::size_t i = 0; i < pos.size(); ++i) {
        // Cannot wrap, since a position is always below its group's size. In a group of 3 the
        // distances are 2, 1, 0, so the last 2 rows are positions 1 and 2.
        const std::uint64_t from_end = size[g.row_groups[i]] - 1 - pos[i];
        if ((last ? from_end : pos[i]) < n) rows.push_back(i);
    }
    // Rows were collected in a single walk, so they keep the source order and are not sorted by
    // group.
    return f.row_take(rows);
}

TarnDFrame group_nth(const TarnDFrame& f, const std::vector<std::string>& keys, std::int64_t n) {
    const GroupIndex g = group_index(f, keys);
    std::vector<std::uint64_t> pos, size;
    positions(g, pos, size);
    // From the end: the distance as an unsigned count (2^63 for the least n).
    const std::uint64_t back = n < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(n) : 0;
    std::vector<std::uint64_t> rows;
    for (std::size_t i = 0; i < pos.size(); ++i) {
        const std::uint64_t s = size[g.row_groups[i]];
        // The size test comes first because s - back would wrap for a short group: n of -3 takes
        // nothing from a group of 2, while -1 takes position 2 from a group of 3. Groups without
        // such a row are absent from the result.
        const bool take = n >= 0 ? pos[i] == static_cast<std::uint64_t>(n) : s >= back && pos[i] == s - back;
        if (take) rows.push_back(i);
    }
    return f.row_take(rows);
}

TarnDFrame group_transform(const TarnDFrame& f, const std::vector<std::string>& keys, const std::string& col,
                           const std::string& agg) {
    const Agg how = agg_named(GROUP_AGGS, agg, "TarnDFrameGroupBy.transform");
    const GroupIndex g = group_index(f, keys);
    std::vector<double> scratch;
    const std::span<const double> values = f64_cells(f.get(col), scratch);
    const std::vector<double> per = groupby::per_group(values, g, how);
    std::vector<double> out(g.row_groups.size());
    pool::for_each_chunk(out.size(), keys::piece_length(out.size()), [&](std::size_t, std::size_t lo, std::size_t hi) {
        // Each piece writes only its own rows and just reads per. A row whose own cell is NaN
        // still receives its group's result.
        for (std::size_t i = lo; i < hi; ++i) out[i] = per[g.row_groups[i]];
    });
    return push_derived(f, col, agg, Series::f64(std::move(out)));
}

}  // namespace tarn::dframe
