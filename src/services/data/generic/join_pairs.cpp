/*
 * Turns a code per left row into the row pairs of a join. The right rows are first sorted by code
 * into one list, with the start of each code's stretch beside it. Pairing then takes two passes
 * over the same pieces of left rows: one counts each piece's pairs, and after a running sum the
 * other writes them at places known in advance. Both passes must cut the rows with the same
 * length, since a piece finds its place by its number.
 */
#include "services/data/generic/join_pairs.h"

#include <type_traits>

#include "kit/memory_guard.h"

namespace tarn::generic {

namespace pool = core::worker_pool;

std::size_t join_piece_rows(std::size_t n) {
    const std::size_t workers = pool::worker_count();
    // At least 16384 rows a piece, otherwise about eight pieces per worker, rounded up: with 8
    // workers, 10,000,000 rows give pieces of 156250, while 1,000,000 rows would give 15625 and so
    // take the floor.
    return std::max<std::size_t>(std::size_t{1} << 14, (n + workers * 8 - 1) / (workers * 8));
}

// A counting sort. Every code must be below `groups` or be NO_GROUP, as it is used as an index
// unchecked. Codes {1, 0, 1} with two groups give start {0, 1, 3} and rows {1, 0, 2}.
RowGroups group_rows(std::span<const std::uint32_t> codes, std::size_t groups) {
    RowGroups out;
    out.start.assign(groups + 1, 0);
    for (std::uint32_t g : codes) {
        // Counted one slot up, so that the running sum leaves each code's start in its own slot.
        if (g != NO_GROUP) ++out.start[g + 1];
    }
    for (std::size_t g = 0; g < groups; ++g) out.start[g + 1] += out.start[g];
    out.rows.resize(out.start.back());
    // Write positions, advanced as rows are placed, on a copy because `start` is returned. Rows
    // are visited in ascending order, which keeps each code's rows ascending.
    std::vector<std::uint64_t> at(out.start.begin(), out.start.end() - 1);
    for (std::size_t r = 0; r < codes.size(); ++r) {
        if (codes[r] != NO_GROUP) out.rows[at[codes[r]]++] = r;
    }
    out.one_each = out.start.back() == groups;
    // Equal totals are not enough: codes {0, 0} with two groups also total 2, yet code 1 has no
    // row.
    for (std::size_t g = 0; out.one_each && g < groups; ++g) out.one_each = out.start[g + 1] - out.start[g] == 1;
    return out;
}

namespace {

// The right rows of a code: `count(g)` of them (none for NO_GROUP, and none
// for a left key that no right row holds when the left side was indexed),
// from rows[begin(g)] on.
struct AnyGroups {
    const std::uint64_t* start;
    std::uint64_t count(std::uint32_t g) const { return g == NO_GROUP ? 0 : start[g + 1] - start[g]; }
    std::uint64_t begin(std::uint32_t g) const { return start[g]; }
};
// Every code held by one right row (distinct right keys): the common case,
// read without the starts.
struct OneEach {
    std::uint64_t count(std::uint32_t g) const { return g == NO_GROUP ? 0 : 1; }
    std::uint64_t begin(std::uint32_t g) const { return g; }
};

template <class Groups>
JoinPairs pairs_by(std::span<const std::uint32_t> left_codes, const RowList& rows, Groups groups, bool keep_unmatched,
                   std::size_t bytes_per_pair) {
    const std::size_t n = left_codes.size();
    const std::size_t len = join_piece_rows(n);
    const std::size_t pieces = pool::chunk_count(n, len);
    const auto pairs_of = [&](std::uint32_t g) -> std::uint64_t {
        const std::uint64_t m = groups.count(g);
        return m != 0 ? m : (keep_unmatched ? 1 : 0);
    };
    // Pairs per piece, and whether every row of the piece has exactly one.
    // When at most one right row holds each code and unmatched rows are
    // kept, every left row has one pair without counting.
    std::vector<std::uint64_t> at(pieces + 1, 0);
    // Starts at 1 so that a skipped count, or no left rows at all, leads to the short path below.
    std::vector<std::uint8_t> one_each(pieces, 1);
    const auto count = [&](std::size_t c, std::size_t lo, std::size_t hi) {
        std::uint64_t pairs = 0;
        bool ones = true;
        for (std::size_t i = lo; i < hi; ++i) {
            const std::uint64_t k = pairs_of(left_codes[i]);
            pairs += k;
            ones = ones && k == 1;
        }
        at[c + 1] = pairs;
        one_each[c] = ones ? 1 : 0;
    };
    if (!(std::is_same_v<Groups, OneEach> && keep_unmatched)) pool::for_each_chunk(n, len, count);
    JoinPairs out;
    kit::require_memory(n, bytes_per_pair);
    if (std::all_of(one_each.begin(), one_each.end(), [](std::uint8_t o) { return o != 0; })) {
        out.every_left_row = true;
        size_large(out.right, n);
        pool::for_each_chunk(n, len, [&](std::size_t, std::size_t lo, std::size_t hi) {
            for (std::size_t i = lo; i < hi; ++i) {
                const std::uint32_t g = left_codes[i];
                // The count is asked first: NO_GROUP has no valid place in `rows`.
                out.right[i] = groups.count(g) == 0 ? NO_PAIR : rows[groups.begin(g)];
            }
        });
        return out;
    }
    for (std::size_t c = 0; c < pieces; ++c) {
        // A wrapped total would look small and pass the memory check below.
        if (__builtin_add_overflow(at[c + 1], at[c], &at[c + 1])) throw std::bad_alloc();
    }
    kit::require_memory(at.back(), bytes_per_pair);
    size_large(out.left, at.back());
    size_large(out.right, at.back());
    pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        // Pieces write separate ranges, at[c] up to at[c + 1], so they need no locking.
        std::uint64_t k = at[c];
        for (std::size_t i = lo; i < hi; ++i) {
            const std::uint32_t g = left_codes[i];
            const std::uint64_t m = groups.count(g);
            if (m == 0) {
                if (!keep_unmatched) continue;
                out.left[k] = i;
                out.right[k++] = NO_PAIR;
                continue;
            }
            const std::uint64_t from = groups.begin(g);
            for (std::uint64_t p = from; p < from + m; ++p) {
                out.left[k] = i;
                out.right[k++] = rows[p];
            }
        }
    });
    return out;
}

}  // namespace

JoinPairs pair_rows(std::span<const std::uint32_t> left_codes, const RowGroups& right, bool keep_unmatched,
                    std::size_t bytes_per_pair) {
    if (right.one_each) return pairs_by(left_codes, right.rows, OneEach{}, keep_unmatched, bytes_per_pair);
    return pairs_by(left_codes, right.rows, AnyGroups{right.start.data()}, keep_unmatched, bytes_per_pair);
}

}  // namespace tarn::generic
