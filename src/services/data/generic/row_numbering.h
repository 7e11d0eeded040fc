// Rows numbered by equal keys in order of first appearance: the group of
// every row and the first row of every group, the numbers of one scan from
// the first row to the last on any number of workers. The frame's groups,
// distinct values and duplicates and the table's grouping share it.
//
// Short inputs are numbered by one scan. Long ones are numbered on the worker
// pool in one of two ways, chosen by how many keys the first row piece holds:
// - few keys: every row piece numbers its own rows, then the pieces' groups
//   enter one index piece after piece (few of them, so this costs little);
// - many keys: the rows are cut by key hash into partitions, each holding its
//   rows in ascending order, and every partition is numbered on its own:
//   equal keys share a hash and so a partition, and each partition's index
//   stays small enough for the cache. The first rows of all partitions, in
//   row order, then give the numbers.
//
//   RowNumbering g = number_rows(n, [&](std::size_t i) { return key(i); },
//                                [&](std::uint64_t a, std::uint64_t b) { return same(a, b); }, true);
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/worker_pool.h"
#include "kit/large_buffer.h"
#include "kit/splitmix.h"
#include "services/data/generic/hash_parts.h"
#include "services/data/generic/large_list.h"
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

namespace row_numbering_detail {

namespace pool = core::worker_pool;

// The first chunk of rows is already numbered in `local[0]`; the other chunks
// are numbered in parallel, then entered into one index in chunk order.
template <class Hash, class Eq>
RowNumbering by_pieces(std::size_t n, std::size_t len, std::vector<RowIndex>& local, Hash& hash, Eq& eq,
                       bool with_rows, std::vector<std::uint64_t>& row_groups) {
    RowNumbering out;
    const std::size_t pieces = local.size();
    pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        if (c == 0) return;
        RowIndex& t = local[c];
        for (std::size_t i = lo; i < hi; ++i) {
            const std::uint64_t g = t.add(hash(i), i, [&](std::uint64_t first) { return eq(first, i); });
            if (with_rows) row_groups[i] = g;
        }
    });
    // Each piece's groups in its own order of first appearance, pieces in
    // order: the numbers of one scan.
    RowIndex all;
    std::vector<std::vector<std::uint64_t>> renumber(pieces);
    for (std::size_t c = 0; c < pieces; ++c) {
        const RowIndex& piece = local[c];
        renumber[c].resize(piece.size());
        for (std::size_t g = 0; g < piece.size(); ++g) {
            const std::uint64_t row = piece.first_rows()[g];
            renumber[c][g] = all.add(piece.hash_of(g), row, [&](std::uint64_t first) { return eq(first, row); });
        }
    }
    out.first_rows = std::move(all.first_rows());
    if (!with_rows) return out;
    pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        const std::vector<std::uint64_t>& to = renumber[c];
        for (std::size_t i = lo; i < hi; ++i) row_groups[i] = to[row_groups[i]];
    });
    out.row_groups = std::move(row_groups);
    return out;
}

template <class Hash, class Eq>
RowNumbering by_partitions(std::size_t n, Hash& hash, Eq& eq, bool with_rows) {
    RowNumbering out;
    const std::size_t workers = pool::worker_count();
    constexpr unsigned PART_BITS = 8;
    constexpr std::size_t PARTS = std::size_t{1} << PART_BITS;
    // The partition comes from a mix of its own: the index's slots are taken
    // from the top bits of another, which all rows of a partition share less.
    const auto part_of = [](std::uint64_t h) { return static_cast<std::size_t>(kit::splitmix64_mix(h) & (PARTS - 1)); };
    const std::size_t len = std::max<std::size_t>(std::size_t{1} << 15, (n + workers * 4 - 1) / (workers * 4));
    const std::size_t pieces = pool::chunk_count(n, len);

    // Lists written whole by the threads that fill them.
    using Rows = std::vector<std::uint64_t, kit::UnwrittenAllocator<std::uint64_t>>;
    Rows hashes(n);
    pool::for_each_chunk(n, len, [&](std::size_t, std::size_t lo, std::size_t hi) {
        for (std::size_t i = lo; i < hi; ++i) hashes[i] = hash(i);
    });
    // Each row's hash goes with it, so that a partition reads both in order.
    Rows rows(n);
    Rows row_hashes(n);
    const std::vector<std::uint64_t> part_start = cut_into_parts(
        n, len, PARTS, [&](std::size_t i) { return hashes[i]; }, part_of,
        [&](std::uint64_t h, std::size_t i, std::uint64_t at) {
            rows[at] = i;
            row_hashes[at] = h;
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
    size_large(out.row_groups, n);
    pool::for_each_chunk(PARTS, 1, [&](std::size_t p, std::size_t, std::size_t) {
        for (std::uint64_t k = part_start[p]; k < part_start[p + 1]; ++k) {
            out.row_groups[rows[k]] = group_of_first[leader[k]];
        }
    });
    return out;
}

}  // namespace row_numbering_detail

template <class Hash, class Eq>
RowNumbering number_rows(std::size_t n, Hash&& hash, Eq&& eq, bool with_rows) {
    namespace pool = core::worker_pool;
    const std::size_t workers = pool::worker_count();
    const std::size_t len = std::max<std::size_t>(std::size_t{1} << 16, (n + workers * 2 - 1) / (workers * 2));
    const std::size_t pieces = pool::chunk_count(n, len);
    std::vector<std::uint64_t> row_groups;
    std::vector<RowIndex> local(std::max<std::size_t>(pieces, 1));
    const auto number_first = [&](std::size_t lo, std::size_t hi) {
        for (std::size_t i = lo; i < hi; ++i) {
            const std::uint64_t g = local[0].add(hash(i), i, [&](std::uint64_t first) { return eq(first, i); });
            if (with_rows) row_groups[i] = g;
        }
    };
    // The start of the first piece on the calling thread tells few keys from
    // many; alone, the first piece is the whole answer.
    const std::size_t first_end = std::min(n, len);
    const std::size_t sample = std::min(first_end, std::size_t{1} << 14);
    if (with_rows) row_groups.resize(sample);
    number_first(0, sample);
    // Keys that repeat within the sample are few enough for every piece to
    // hold them all: entering each piece's keys into one index costs little.
    const bool few = local[0].size() * 4 <= sample;
    if (few || pieces <= 1 || workers < 2) {
        if (with_rows) {
            std::vector<std::uint64_t> all;
            size_large(all, n);
            std::copy(row_groups.begin(), row_groups.end(), all.begin());
            row_groups.swap(all);
        }
        number_first(sample, first_end);
    }
    if (pieces <= 1 || workers < 2) {
        number_first(first_end, n);
        RowNumbering out;
        out.first_rows = std::move(local[0].first_rows());
        out.row_groups = std::move(row_groups);
        return out;
    }
    if (few) {
        return row_numbering_detail::by_pieces(n, len, local, hash, eq, with_rows, row_groups);
    }
    local.clear();
    return row_numbering_detail::by_partitions(n, hash, eq, with_rows);
}

}  // namespace tarn::generic
