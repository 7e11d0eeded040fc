// Row ranges on the process-wide worker pool, in forms whose answers never
// depend on the number of workers: per-row work in pieces, and sums over fixed
// pieces combined in a fixed pairwise tree.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/worker_pool.h"

namespace tarn::ml::linalg {

// Runs `fn(begin, end)` over [0, rows): in one piece below `parallel_from`
// rows, in pieces of at least `parallel_from` rows on the pool from there.
// For work whose every row is written on its own.
template <class Fn>
void over_rows(std::size_t rows, std::size_t parallel_from, Fn&& fn) {
    if (rows < parallel_from || parallel_from == 0) {
        fn(std::size_t{0}, rows);
        return;
    }
    constexpr std::size_t PIECES_PER_RUN = 256;
    const std::size_t piece = std::max(parallel_from, rows / PIECES_PER_RUN);
    core::worker_pool::for_each_chunk(rows, piece, [&](std::size_t, std::size_t b, std::size_t e) { fn(b, e); });
}

// A sum over rows [0, n) in fixed pieces: the rows are cut into whole runs of
// `granule` rows, at most `max_pieces` pieces (a count fixed by n alone); each
// piece starts from `zero` and takes its rows in order with `fill(partial,
// begin, end)`, on the pool; then the pieces are combined in a fixed pairwise
// tree by `add(into, from)`: neighbours first, then pairs of pairs, always the
// left operand first.
template <class Partial, class Fill, class Add>
Partial pairwise_pieces(std::size_t n, std::size_t granule, std::size_t max_pieces, const Partial& zero, Fill&& fill,
                        Add&& add) {
    const std::size_t granules = core::worker_pool::chunk_count(n, granule);
    const std::size_t pieces = std::min(granules, max_pieces);
    if (pieces <= 1) {
        Partial whole = zero;
        fill(whole, std::size_t{0}, n);
        return whole;
    }
    std::vector<Partial> partial(pieces, zero);
    core::worker_pool::for_each_chunk(pieces, 1, [&](std::size_t p, std::size_t, std::size_t) {
        const std::size_t begin = std::min(n, p * granules / pieces * granule);
        const std::size_t end = std::min(n, (p + 1) * granules / pieces * granule);
        fill(partial[p], begin, end);
    });
    // Widths double each round: (0+1), (2+3), … then ((0+1)+(2+3)), …
    for (std::size_t width = 1; width < pieces; width *= 2)
        for (std::size_t left = 0; left + width < pieces; left += 2 * width) add(partial[left], partial[left + width]);
    return partial[0];
}

}  // namespace tarn::ml::linalg
