#include "services/data/dframe/window/resample.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <optional>

#include "core/dispatch.h"
#include "kit/numfmt.h"
#include "services/data/dframe/aggregate/agg_names.h"
#include "services/data/dframe/combine/gather.h"
#include "services/data/dframe/construct/columns.h"
#include "services/data/generic/row_numbering.h"

namespace tarn::dframe::window {

namespace {

namespace pool = core::worker_pool;

// Buckets in output order: the rows of bucket b are rows[starts[b] ..
// starts[b + 1]), ascending; `runs` when those are consecutive row numbers.
struct Buckets {
    std::vector<std::int64_t> keys;
    std::vector<std::size_t> starts;
    std::vector<std::uint64_t> rows;  // empty for runs
};

// Buckets of times whose keys never decrease: the runs of equal keys, found
// in one pass of row pieces on the pool without holding a key per row.
// Nothing when a key decreases somewhere.
std::optional<Buckets> runs(std::span<const double> t, double freq) {
    const std::size_t n = t.size();
    const auto key = [&](std::size_t i) { return kit::sat_i64(std::floor(t[i] / freq)); };
    const std::size_t len = std::max<std::size_t>(1 << 16, n / (pool::worker_count() * 4) + 1);
    struct Piece {
        std::vector<std::int64_t> keys;
        std::vector<std::size_t> starts;
    };
    std::vector<Piece> pieces(pool::chunk_count(n, len));
    std::atomic<bool> ascending{true};
    pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        Piece& p = pieces[c];
        std::int64_t prev = lo > 0 ? key(lo - 1) : 0;
        for (std::size_t i = lo; i < hi; ++i) {
            // A time equal to the one before it has its key (the common case
            // of many rows per second costs no division).
            const std::int64_t k = i > lo && t[i] == t[i - 1] ? prev : key(i);
            if (i > 0 && k < prev) {
                ascending.store(false, std::memory_order_relaxed);
                return;
            }
            if (i == 0 || k != prev) {
                p.keys.push_back(k);
                p.starts.push_back(i);
            }
            prev = k;
        }
    });
    if (!ascending.load()) return std::nullopt;
    Buckets b;
    for (Piece& p : pieces) {
        b.keys.insert(b.keys.end(), p.keys.begin(), p.keys.end());
        b.starts.insert(b.starts.end(), p.starts.begin(), p.starts.end());
    }
    b.starts.push_back(n);
    return b;
}

// Buckets of times in any order: every row's bucket numbered through a map
// of keys, the rows of each bucket listed in row order, and the buckets put
// in key order (the same buckets and rows as sorting the rows by key).
Buckets sorted(std::span<const double> t, double freq) {
    const std::vector<std::int64_t> key = bucket_keys(t, freq);
    const std::size_t n = key.size();
    // The key is its own hash: equal hashes, equal keys.
    const generic::RowNumbering numbering = generic::number_rows(
        n, [&](std::size_t i) { return static_cast<std::uint64_t>(key[i]); },
        [](std::uint64_t, std::uint64_t) { return true; }, true);
    const std::vector<std::uint64_t>& code = numbering.row_groups;
    std::vector<std::int64_t> first_seen(numbering.count());
    for (std::size_t c = 0; c < first_seen.size(); ++c) first_seen[c] = key[numbering.first_rows[c]];
    std::vector<std::size_t> sizes(first_seen.size(), 0);
    for (std::uint64_t c : code) ++sizes[c];
    std::vector<std::size_t> by_key(first_seen.size());
    for (std::size_t c = 0; c < by_key.size(); ++c) by_key[c] = c;
    std::sort(by_key.begin(), by_key.end(), [&](std::size_t a, std::size_t b) { return first_seen[a] < first_seen[b]; });
    Buckets b;
    std::vector<std::size_t> at(first_seen.size());
    b.starts.push_back(0);
    for (std::size_t c : by_key) {
        b.keys.push_back(first_seen[c]);
        at[c] = b.starts.back();
        b.starts.push_back(b.starts.back() + sizes[c]);
    }
    b.rows.resize(n);
    for (std::size_t i = 0; i < n; ++i) b.rows[at[code[i]]++] = i;
    return b;
}

double pick(const dispatch::ParStats& s, Agg agg) {
    // The least value stays above the greatest only when no value was a
    // number: such a bucket has neither.
    const bool no_number = s.count == 0 || s.min > s.max;
    switch (agg) {
    case Agg::Sum: return s.sum;
    case Agg::Min: return no_number ? std::numeric_limits<double>::quiet_NaN() : s.min;
    case Agg::Max: return no_number ? std::numeric_limits<double>::quiet_NaN() : s.max;
    case Agg::Count: return static_cast<double>(s.count);
    default: return s.sum / static_cast<double>(s.count);
    }
}

}  // namespace

std::vector<std::int64_t> bucket_keys(std::span<const double> t, double freq) {
    const double f = freq <= 0.0 ? 1.0 : freq;
    std::vector<std::int64_t> key(t.size());
    combine::for_ranges(t.size(), [&](std::size_t lo, std::size_t hi) {
        for (std::size_t i = lo; i < hi; ++i) key[i] = kit::sat_i64(std::floor(t[i] / f));
    });
    return key;
}

TarnDFrame resample(const TarnDFrame& f, const std::string& time_col, double freq_seconds,
                    const std::vector<std::pair<std::string, std::string>>& spec) {
    std::vector<Agg> aggs;
    aggs.reserve(spec.size());
    for (const auto& entry : spec) aggs.push_back(agg_named(COLUMN_AGGS, entry.second, "TarnDFrame.resample"));
    const double freq = freq_seconds <= 0.0 ? 1.0 : freq_seconds;
    std::vector<double> scratch;
    const std::span<const double> t = f64_cells(f.get(time_col), scratch);
    std::optional<Buckets> ascending = runs(t, freq);
    const Buckets b = ascending ? std::move(*ascending) : sorted(t, freq);
    const std::size_t count = b.keys.size();
    std::vector<std::pair<std::string, Series>> cols;
    std::vector<double> starts(count);
    for (std::size_t i = 0; i < count; ++i) starts[i] = static_cast<double>(b.keys[i]) * freq;
    push_column(cols, time_col, Series::f64(std::move(starts)));
    for (std::size_t e = 0; e < spec.size(); ++e) {
        // Named apart: the chunk routine below captures `how`.
        const std::string& col = spec[e].first;
        const std::string& agg = spec[e].second;
        const Agg how = aggs[e];
        const Series& s = f.get(col);
        push_column(cols, col + "_" + agg, Series{});
        std::vector<double> values_scratch;
        const std::span<const double> v = f64_cells(s, values_scratch);
        std::vector<double> out(count);
        const std::size_t len = std::max<std::size_t>(1, count / (pool::worker_count() * 8));
        pool::for_each_chunk(count, len, [&](std::size_t, std::size_t lo, std::size_t hi) {
            std::vector<double> gathered;
            for (std::size_t k = lo; k < hi; ++k) {
                const std::size_t from = b.starts[k], to = b.starts[k + 1];
                std::span<const double> values;
                if (b.rows.empty()) {
                    values = v.subspan(std::min(from, v.size()), std::min(to, v.size()) - std::min(from, v.size()));
                } else {
                    gathered.clear();
                    for (std::size_t i = from; i < to; ++i)
                        if (b.rows[i] < v.size()) gathered.push_back(v[b.rows[i]]);
                    values = gathered;
                }
                out[k] = pick(dispatch::stats_par(values), how);
            }
        });
        cols.back().second = Series::f64(std::move(out));
    }
    return TarnDFrame::from_columns(std::move(cols), count);
}

}  // namespace tarn::dframe::window
