// Rows numbered by equal keys in order of first appearance: the group of
// every row and the first row of every group, the numbers of one scan from
// the first row to the last on any number of workers. The frame's groups,
// distinct values and duplicates and the table's grouping share it.
//
// Short inputs are numbered by one scan. Long ones are cut by key hash into
// partitions, each holding its rows in ascending order, and every partition
// is numbered on its own on the worker pool: equal keys share a hash and so a
// partition, and each partition's index stays small enough for the cache.
// The first rows of all partitions, in row order, then give the numbers.
//
//   RowNumbering g = number_rows(n, [&](std::size_t i) { return key(i); },
//                                [&](std::uint64_t a, std::uint64_t b) { return same(a, b); }, true);
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/worker_pool.h"
#include "kit/large_buffer.h"
#include "kit/splitmix.h"
#include "services/data/generic/row_index.h"

namespace tarn::generic {

struct RowNumbering {
    std::vector<std::uint64_t> row_groups;  // empty when the rows' groups were not asked for
    std::vector<std::uint64_t> first_rows;
    std::size_t count() const { return first_rows.size(); }
};

// `hash(i)`: the key hash of row i; `eq(a, b)`: whether rows a < b, whose
// hashes are equal, hold equal keys (an equivalence). Without `with_rows`
// only the first rows are kept.
template <class Hash, class Eq>
RowNumbering number_rows(std::size_t n, Hash&& hash, Eq&& eq, bool with_rows);

}  // namespace tarn::generic

namespace tarn::generic {

template <class Hash, class Eq>
RowNumbering number_rows(std::size_t n, Hash&& hash, Eq&& eq, bool with_rows) {
    namespace pool = core::worker_pool;
    RowNumbering out;
    const std::size_t workers = pool::worker_count();
    if (n < (std::size_t{1} << 16) || workers < 2) {
        if (with_rows) out.row_groups.resize(n);
        RowIndex index;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t g = index.add(hash(i), i, [&](std::uint64_t first) { return eq(first, i); });
            if (with_rows) out.row_groups[i] = g;
        }
        out.first_rows = std::move(index.first_rows());
        return out;
    }
    constexpr unsigned PART_BITS = 8;
    constexpr std::size_t PARTS = std::size_t{1} << PART_BITS;
    // The partition comes from a mix of its own: the index's slots are taken
    // from the top bits of another, which all rows of a partition share less.
    const auto part_of = [](std::uint64_t h) { return static_cast<std::size_t>(kit::splitmix64_mix(h) & (PARTS - 1)); };
    const std::size_t len = std::max<std::size_t>(std::size_t{1} << 15, (n + workers * 4 - 1) / (workers * 4));
    const std::size_t pieces = pool::chunk_count(n, len);

    // Lists written whole by the threads that fill them.
    using Rows = std::vector<std::uint64_t, kit::UnwrittenAllocator<std::uint64_t>>;
    // Hashes, and rows per piece and partition.
    Rows hashes(n);
    std::vector<std::uint64_t> at(pieces * PARTS, 0);
    pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        std::uint64_t* count = at.data() + c * PARTS;
        for (std::size_t i = lo; i < hi; ++i) {
            hashes[i] = hash(i);
            ++count[part_of(hashes[i])];
        }
    });
    // Partition after partition, each piece's rows after the earlier
    // pieces': every partition lists its rows in ascending order.
    std::vector<std::uint64_t> part_start(PARTS + 1, 0);
    std::uint64_t total = 0;
    for (std::size_t p = 0; p < PARTS; ++p) {
        part_start[p] = total;
        for (std::size_t c = 0; c < pieces; ++c) {
            const std::uint64_t k = at[c * PARTS + p];
            at[c * PARTS + p] = total;
            total += k;
        }
    }
    part_start[PARTS] = total;
    // Each row's hash goes with it, so that a partition reads both in order.
    Rows rows(n);
    Rows row_hashes(n);
    pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        std::uint64_t* next = at.data() + c * PARTS;
        for (std::size_t i = lo; i < hi; ++i) {
            const std::uint64_t k = next[part_of(hashes[i])]++;
            rows[k] = i;
            row_hashes[k] = hashes[i];
        }
    });

    // Each partition numbered alone: the first row of every row's group,
    // beside the row, and a mark on every first row.
    Rows leader(n);
    std::vector<std::uint8_t> is_first(n, 0);
    pool::for_each_chunk(PARTS, 1, [&](std::size_t p, std::size_t, std::size_t) {
        const std::uint64_t lo = part_start[p];
        const std::uint64_t hi = part_start[p + 1];
        RowIndex index(static_cast<std::size_t>(hi - lo) / 4);
        for (std::uint64_t k = lo; k < hi; ++k) {
            const std::uint64_t i = rows[k];
            const std::uint64_t g = index.add(row_hashes[k], i, [&](std::uint64_t first) { return eq(first, i); });
            leader[k] = index.first_rows()[g];
        }
        for (std::uint64_t first : index.first_rows()) is_first[first] = 1;
    });

    // Groups numbered by their first rows, in row order.
    std::vector<std::uint64_t> firsts_before(pieces + 1, 0);
    pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        std::uint64_t k = 0;
        for (std::size_t i = lo; i < hi; ++i) k += is_first[i];
        firsts_before[c + 1] = k;
    });
    for (std::size_t c = 0; c < pieces; ++c) firsts_before[c + 1] += firsts_before[c];
    out.first_rows.resize(firsts_before[pieces]);
    // The group number of each first row, kept in its own place among the
    // hashes, which are no longer needed.
    Rows& group_of_first = hashes;
    pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        std::uint64_t g = firsts_before[c];
        for (std::size_t i = lo; i < hi; ++i) {
            if (is_first[i] == 0) continue;
            out.first_rows[g] = i;
            group_of_first[i] = g++;
        }
    });
    if (!with_rows) return out;
    out.row_groups.resize(n);
    pool::for_each_chunk(PARTS, 1, [&](std::size_t p, std::size_t, std::size_t) {
        for (std::uint64_t k = part_start[p]; k < part_start[p + 1]; ++k) out.row_groups[rows[k]] = group_of_first[leader[k]];
    });
    return out;
}

}  // namespace tarn::generic
