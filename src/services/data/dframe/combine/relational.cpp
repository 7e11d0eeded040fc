/*
 * Joins, stacks and aligns two frames by settling names and row numbers first and building the
 * columns from them. merge has pair_rows list the matching left and right rows and then gathers
 * each side's cells by that list; join_asof works the same way with one right row, or none, per
 * left row from asof_rows. concat needs no row list: it takes the names from column_union and
 * builds each column as its own pool task through concat_column. The input frames are only read,
 * and a column that can stand unchanged in the result is passed on instead of being gathered.
 */
#include "services/data/dframe/combine/relational.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_set>
#include <utility>

#include "core/worker_pool.h"
#include "kit/large_buffer.h"
#include "services/data/dframe/combine/gather.h"
#include "services/data/dframe/construct/columns.h"
#include "services/data/dframe/select/keys.h"
#include "services/data/generic/join_pairs.h"

namespace tarn::dframe::combine {

namespace {

namespace pool = core::worker_pool;

using Columns = std::vector<std::pair<std::string, Series>>;

// Counts the cells the column itself holds, which pair_rows compares with the row count of the
// frame before it reads cells by row number.
std::size_t row_count(const ColumnRef& k) {
    switch (k.kind) {
    case Kind::F64: return k.f64.size();
    case Kind::Bool: return k.bools.size();
    case Kind::Str: return k.strs.size();
    }
    return 0;
}

// Numbers match by bit pattern: a NaN equals a NaN with the same bits, while 0.0 and -0.0 differ.
// Only the kind of `a` is looked at, so both columns must have the same kind; pair_rows makes sure
// of that through `comparable`.
bool cells_equal(const ColumnRef& a, std::size_t i, const ColumnRef& b, std::size_t j) {
    switch (a.kind) {
    case Kind::F64: return std::bit_cast<std::uint64_t>(a.f64[i]) == std::bit_cast<std::uint64_t>(b.f64[j]);
    case Kind::Bool: return a.bools[i] == b.bools[j];
    case Kind::Str: return a.strs[i] == b.strs[j];
    }
    return false;
}

// The pairs of left and right rows with equal key cells, the distinct keys of
// the side with fewer rows indexed.
generic::JoinPairs pair_rows(std::span<const ColumnRef> lk, std::span<const ColumnRef> rk, std::size_t n_left,
                             std::size_t n_right, bool keep_unmatched, std::size_t per_pair) {
    using generic::Side;
    // Turns false as soon as one left key column differs in kind from its right partner. The
    // single-key paths are then skipped and the last confirming test refuses every match, so a
    // number never equals its text form.
    bool comparable = true;
    bool whole = true;  // every key column holds a cell per row
    for (std::size_t i = 0; i < lk.size(); ++i) {
        comparable = comparable && lk[i].kind == rk[i].kind;
        whole = whole && row_count(lk[i]) >= n_left && row_count(rk[i]) >= n_right;
    }
    // The last step shared by all paths below. Each path only has to turn the keys of both sides
    // into codes; right rows are grouped by code and the left rows are paired with those groups.
    const auto pairs = [&](const generic::SideCodes& codes) {
        return generic::pair_rows(codes.left, generic::group_rows(codes.right, codes.groups), keep_unmatched,
                                  per_pair);
    };
    // These paths read cells straight by row number with no bounds test, so both key columns must
    // hold a cell for every row of their frame.
    if (comparable && whole && lk.size() == 1) {
        const ColumnRef& l = lk[0];
        const ColumnRef& r = rk[0];
        // Keys sorted on both sides are merged in one pass; numbers by the
        // order of their bits, which are their keys, texts by their bytes.
        std::optional<generic::SideCodes> sorted;
        switch (l.kind) {
        case Kind::F64:
            // The first function gives the key used for ordering, the second tells whether two
            // rows of one side hold the same key, by their raw bits.
            sorted = generic::sorted_code_sides(
                n_left, n_right,
                [&](Side side, std::size_t row) {
                    return generic::ordered_bits(
                        std::bit_cast<std::uint64_t>(side == Side::Left ? l.f64[row] : r.f64[row]));
                },
                [&](Side side, std::size_t a, std::size_t b) {
                    const std::span<const double> x = side == Side::Left ? l.f64 : r.f64;
                    return std::bit_cast<std::uint64_t>(x[a]) == std::bit_cast<std::uint64_t>(x[b]);
                });
            break;
        case Kind::Bool:
            sorted = generic::sorted_code_sides(n_left, n_right, [&](Side side, std::size_t row) {
                return (side == Side::Left ? l.bools[row] : r.bools[row]) != 0;
            });
            break;
        case Kind::Str:
            sorted = generic::sorted_code_sides(n_left, n_right, [&](Side side, std::size_t row) {
                return side == Side::Left ? l.strs[row] : r.strs[row];
            });
            break;
        }
        // When `sorted` holds no value, the same key column is coded through code_sides below
        // instead.
        if (sorted) return pairs(*sorted);
        switch (l.kind) {
        case Kind::F64:
            // The bits are the key: an equal word is an equal key.
            return pairs(generic::code_sides(
                n_left, n_right,
                [&](Side side, std::size_t row) {
                    return std::bit_cast<std::uint64_t>(side == Side::Left ? l.f64[row] : r.f64[row]);
                },
                [](Side, std::uint64_t, Side, std::uint64_t) { return true; }));
        case Kind::Bool:
            return pairs(generic::code_sides(
                n_left, n_right,
                [&](Side side, std::size_t row) {
                    return std::uint64_t{(side == Side::Left ? l.bools[row] : r.bools[row]) != 0};
                },
                [](Side, std::uint64_t, Side, std::uint64_t) { return true; }));
        case Kind::Str: {
            // A hash is not the text itself: two different texts may share one, so the second
            // function compares the texts and keeps such keys apart.
            const FxHasher hasher;
            const auto text = [&](Side side, std::uint64_t row) {
                return side == Side::Left ? l.strs[row] : r.strs[row];
            };
            return pairs(generic::code_sides(
                n_left, n_right, [&](Side side, std::size_t row) { return std::uint64_t{hasher(text(side, row))}; },
                [&](Side sa, std::uint64_t a, Side sb, std::uint64_t b) { return text(sa, a) == text(sb, b); }));
        }
        }
    }
    // Any number of key columns: the row hash, confirmed cell by cell. A
    // frame whose key column is shorter than its rows stops at the row hash.
    const auto keys_of = [&](Side side) { return side == Side::Left ? lk : rk; };
    return pairs(generic::code_sides(
        n_left, n_right, [&](Side side, std::size_t row) { return row_hash(keys_of(side), row); },
        [&](Side sa, std::uint64_t a, Side sb, std::uint64_t b) {
            if (!comparable) return false;
            const std::span<const ColumnRef> ka = keys_of(sa), kb = keys_of(sb);
            // With no key columns this loop does not run and any two rows count as equal, which is
            // how an empty key list pairs every row with every row.
            for (std::size_t i = 0; i < ka.size(); ++i) {
                if (!cells_equal(ka[i], static_cast<std::size_t>(a), kb[i], static_cast<std::size_t>(b))) return false;
            }
            return true;
        }));
}

// Keeps the first appearance of each name in its order: {a, b, a} gives {a, b}. The set stores its
// own copy, so the name can be moved out after the insert.
std::vector<std::string> unique_names(std::vector<std::string> names) {
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    for (std::string& n : names) {
        if (seen.insert(n).second) out.push_back(std::move(n));
    }
    return out;
}

// Adds the prefix once and does not look at the outcome again: "right_x" may itself be a name on
// the left, so the result is not unique by this alone.
std::string right_name(const std::string& name, const std::unordered_set<std::string>& taken) {
    return taken.count(name) != 0 ? "right_" + name : name;
}

}  // namespace

TarnDFrame merge(const TarnDFrame& left, const TarnDFrame& right, std::vector<std::string> keys,
                 const std::string& how) {
    keys = unique_names(std::move(keys));
    // Entry i of `lk` and entry i of `rk` are the same key; pair_rows compares them by position.
    std::vector<ColumnRef> lk, rk;
    for (const std::string& k : keys) lk.push_back(ColumnRef::of(left.get(k)));
    for (const std::string& k : keys) rk.push_back(ColumnRef::of(right.get(k)));
    const std::unordered_set<std::string> key_set(keys.begin(), keys.end());
    std::vector<std::string> left_rest, right_rest;
    for (const std::string& n : left.order())
        if (key_set.count(n) == 0) left_rest.push_back(n);
    for (const std::string& n : right.order())
        if (key_set.count(n) == 0) right_rest.push_back(n);
    // Key names can stay out of this set, because right_rest holds none of them and so cannot
    // clash with one.
    const std::unordered_set<std::string> left_names(left_rest.begin(), left_rest.end());
    // Names are settled before any row is paired: a clash costs nothing.
    std::vector<std::string> out_names;
    for (const auto* list : {&keys, &left_rest}) out_names.insert(out_names.end(), list->begin(), list->end());
    for (const std::string& n : right_rest) out_names.push_back(right_name(n, left_names));
    {
        std::unordered_set<std::string> seen;
        for (const std::string& n : out_names) {
            // The prefix can itself cause a clash: left columns k, v, right_v and right columns k,
            // v turn the right v into a second right_v.
            if (!seen.insert(n).second) throw FrameValueError{"duplicate column name '" + n + "'"};
        }
    }
    // Bytes reckoned per pair: one 8-byte number for each result column and two more, so five
    // columns give (5 + 2) * 8 = 56.
    const std::size_t per_pair = (out_names.size() + 2) * sizeof(double);
    const generic::JoinPairs pairs = pair_rows(lk, rk, static_cast<std::size_t>(left.n_rows()),
                                               static_cast<std::size_t>(right.n_rows()), how == "left", per_pair);
    Columns cols;
    cols.reserve(out_names.size());
    // Walks out_names in the order it was filled: keys, other left columns, other right columns.
    // The loops below must keep that order, or cells end up under another column's name.
    std::size_t at = 0;
    // Every left row once and in order: the left columns are the result's
    // as they stand, shared instead of gathered. A column holding every left
    // row is gathered by the bulk gather of the right columns (its rows all
    // inside it); a shorter one by `take`, which refuses a row past its end.
    const std::size_t n_left = static_cast<std::size_t>(left.n_rows());
    for (const auto* list : {&keys, &left_rest}) {
        for (const std::string& n : *list) {
            const Series& s = left.get(n);
            if (pairs.every_left_row) cols.emplace_back(out_names[at++], s);
            else
                cols.emplace_back(out_names[at++],
                                  s.size() >= n_left ? take_or_missing(s, pairs.left) : s.take(pairs.left));
        }
    }
    for (const std::string& n : right_rest) {
        // A left join keeps left rows that have no right row; these get the missing value of each
        // column's kind here.
        cols.emplace_back(out_names[at++], take_or_missing(right.get(n), pairs.right));
    }
    return TarnDFrame::from_columns(std::move(cols), pairs.right.size());
}

// With r ascending, only two right rows can match: k - 1, the last key at or below v, and k, the
// first key above it. For r = {1, 3, 5} and v = 4, k is 2: backward gives row 1 and forward row 2,
// while nearest sees a tie and gives row 1.
std::vector<std::uint64_t> asof_rows(const std::vector<double>& x, const std::vector<double>& r,
                                     const std::string& direction) {
    enum class Dir { Backward, Forward, Nearest };
    const Dir dir = direction == "forward" ? Dir::Forward : direction == "nearest" ? Dir::Nearest : Dir::Backward;
    const std::size_t n = r.size();
    // Prefilled, so the cases below write only when there is a match. NO_ROW stays for backward
    // before the first key, for forward past the last, and for any direction when r is empty.
    std::vector<std::uint64_t> out(x.size(), NO_ROW);
    const auto count_at_or_below = [&](double v) {
        return static_cast<std::size_t>(
            std::partition_point(r.begin(), r.end(), [v](double key) { return key <= v; }) - r.begin());
    };
    // Ascending left keys against right keys without NaN: k only grows, so
    // each piece searches once and then walks (the same k as every search).
    const auto ordered = [](const std::vector<double>& v, bool ascending) {
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (std::isnan(v[i]) || (ascending && i > 0 && v[i - 1] > v[i])) return false;
        }
        return true;
    };
    // Only the left keys are tested for order here; the order of `r` is up to the caller, and
    // join_asof checks it before calling. If either test fails, each row runs its own search.
    const bool walk = ordered(x, true) && ordered(r, false);
    for_ranges(x.size(), [&](std::size_t lo, std::size_t hi) {
        std::size_t k = walk ? count_at_or_below(x[lo]) : 0;
        for (std::size_t j = lo; j < hi; ++j) {
            const double v = x[j];
            if (walk) {
                while (k < n && r[k] <= v) ++k;
            } else {
                k = count_at_or_below(v);
            }
            switch (dir) {
            case Dir::Forward:
                // An equal key wins over the next greater one, and among equal keys the last: for
                // r = {1, 3, 3, 5} and v = 3, k is 3 and the match is row 2.
                if (k > 0 && r[k - 1] == v) out[j] = k - 1;
                else if (k < n) out[j] = k;
                break;
            case Dir::Nearest:
                if (n == 0) break;
                // Before the first key or past the last there is only one neighbour to take.
                // Between two keys the upper one must be strictly closer, so a tie goes to the
                // lower.
                if (k == 0) out[j] = 0;
                else if (k == n) out[j] = n - 1;
                else out[j] = std::fabs(r[k] - v) < std::fabs(r[k - 1] - v) ? k : k - 1;
                break;
            case Dir::Backward:
                if (k > 0) out[j] = k - 1;
                break;
            }
        }
    });
    return out;
}

TarnDFrame join_asof(const TarnDFrame& left, const TarnDFrame& right, const std::string& left_on,
                     const std::optional<std::string>& right_on, const std::string& direction) {
    const std::string& rkey = right_on ? *right_on : left_on;
    const std::vector<double> x = left.get(left_on).to_f64_vec();
    const std::vector<double> r = right.get(rkey).to_f64_vec();
    // Equal neighbours pass. The check has to come before asof_rows, whose search and walk both
    // rely on this order.
    for (std::size_t i = 1; i < r.size(); ++i) {
        if (r[i - 1] > r[i]) throw FrameValueError{"join_asof: other's '" + rkey + "' column must be sorted ascending"};
    }
    // Unlike in merge, the left key's name is in this set: when right_on differs from left_on, the
    // right frame may have another column of that name, which then gets the prefix.
    const std::unordered_set<std::string> left_names(left.order().begin(), left.order().end());
    Columns cols;
    for (const std::string& n : left.order()) cols.emplace_back(n, left.get(n));
    std::vector<std::string> rest;
    for (const std::string& n : right.order()) {
        if (n == rkey) continue;
        rest.push_back(n);
        // An empty column holds the place until the rows are matched. The cells of rest[i] go to
        // position left.order().size() + i later, so `rest` and `cols` have to grow together.
        push_column(cols, right_name(n, left_names), Series{});
    }
    const std::vector<std::uint64_t> rows = asof_rows(x, r, direction);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        cols[left.order().size() + i].second = take_or_missing(right.get(rest[i]), rows);
    }
    return TarnDFrame::from_columns(std::move(cols), left.n_rows());
}

std::vector<std::string> column_union(const TarnDFrame& left, const TarnDFrame& right) {
    std::vector<std::string> names = left.order();
    const std::unordered_set<std::string> have(names.begin(), names.end());
    for (const std::string& n : right.order())
        if (have.count(n) == 0) names.push_back(n);
    return names;
}

namespace {

// An empty view points at no text, so these cells need no block to keep them alive.
StrCells empty_texts(std::uint64_t n) {
    StrCells out;
    out.cells.assign(static_cast<std::size_t>(n), std::string_view{});
    return out;
}

}  // namespace

// `name` must be in at least one of the frames, as names from column_union are; `b` is used
// untested when `a` is null. An F64 column on the left stays F64 and two Bool columns stay Bool.
// Everything else becomes text, so a number column that one frame lacks turns into texts with
// empty cells for that frame's rows.
Series concat_column(const TarnDFrame& left, const TarnDFrame& right, const std::string& name) {
    const Series* a = left.find(name);
    const Series* b = right.find(name);
    if (a == nullptr) return join_texts(empty_texts(left.n_rows()), text_cells(*b));
    if (b == nullptr) return join_texts(text_cells(*a), empty_texts(right.n_rows()));
    if (a->kind() == Kind::F64) {
        // Declared out here so that it lives as long as `tail`, which may be a view into it.
        std::vector<double> scratch;
        const std::span<const double> head = a->f64s();
        const std::span<const double> tail = f64_cells(*b, scratch);
        kit::UnwrittenDoubles out = kit::large_unwritten(head.size() + tail.size());
        double* o = out.data();
        for_ranges(out.size(), [&](std::size_t lo, std::size_t hi) {
            // The piece's part of the head, then its part of the tail.
            const std::size_t mid = std::clamp(head.size(), lo, hi);
            // With a head of 10 cells, the piece [8, 14) has mid = 10: cells 8 and 9 come from the
            // head and 10 to 13 from tail cells 0 to 3. A piece wholly on one side has an empty
            // other part, which the tests skip.
            if (lo < mid) std::memcpy(o + lo, head.data() + lo, (mid - lo) * sizeof(double));
            if (mid < hi) std::memcpy(o + mid, tail.data() + (mid - head.size()), (hi - mid) * sizeof(double));
        });
        return Series::f64_shared(std::move(out));
    }
    if (a->kind() == Kind::Bool && b->kind() == Kind::Bool) {
        std::vector<std::uint8_t> out(a->bools().begin(), a->bools().end());
        out.insert(out.end(), b->bools().begin(), b->bools().end());
        return Series::boolean(std::move(out));
    }
    return join_texts(text_cells(*a), text_cells(*b));
}

TarnDFrame concat(const TarnDFrame& left, const TarnDFrame& right) {
    const std::vector<std::string> names = column_union(left, right);
    // Sized before the tasks start, so each task writes its own slot and the columns keep the
    // order of `names` whichever finishes first.
    std::vector<Series> built(names.size());
    pool::for_each_chunk(names.size(), 1, [&](std::size_t i, std::size_t, std::size_t) {
        built[i] = concat_column(left, right, names[i]);
    });
    Columns cols;
    for (std::size_t i = 0; i < names.size(); ++i) cols.emplace_back(names[i], std::move(built[i]));
    return TarnDFrame::from_columns(std::move(cols), left.n_rows() + right.n_rows());
}

TarnDFrame align_to_columns(const std::vector<std::string>& names, const TarnDFrame& frame) {
    Columns cols;
    Series missing;
    for (const std::string& n : names) {
        if (const Series* s = frame.find(n)) {
            cols.emplace_back(n, *s);
            continue;
        }
        // The first absent name builds the all-NaN column; later ones find it already at the right
        // size and reuse it.
        if (missing.size() != frame.n_rows()) {
            missing = Series::f64(std::vector<double>(static_cast<std::size_t>(frame.n_rows()), std::nan("")));
        }
        cols.emplace_back(n, missing);
    }
    return TarnDFrame::from_columns(std::move(cols), frame.n_rows());
}

}  // namespace tarn::dframe::combine
