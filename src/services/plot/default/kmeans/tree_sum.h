// Sums over rows on the worker pool whose bits do not depend on the number of
// workers: the rows are cut into chunks of a fixed length, consecutive chunks
// are gathered into at most 64 groups (each summed row by row by one task),
// and the group sums are added pairwise in a fixed tree.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/worker_pool.h"

namespace tarn::kmeans {

inline constexpr std::size_t MAX_GROUPS = 64;

// `body(begin, end, partial)` adds rows [begin, end) into `partial` (a copy of
// `zero`); `combine(left, right)` adds `right` into `left`.
template <class Partial, class Body, class Combine>
Partial tree_sum(std::size_t n, std::size_t chunk_rows, const Partial& zero, Body&& body, Combine&& combine) {
    const std::size_t chunks = core::worker_pool::chunk_count(n, chunk_rows);
    const std::size_t groups = std::min(chunks, MAX_GROUPS);
    if (groups == 0) return zero;
    std::vector<Partial> parts(groups, zero);
    core::worker_pool::for_each_chunk(groups, 1, [&](std::size_t g, std::size_t, std::size_t) {
        const std::size_t first = g * chunks / groups, last = (g + 1) * chunks / groups;
        body(first * chunk_rows, std::min(n, last * chunk_rows), parts[g]);
    });
    for (std::size_t width = 1; width < groups; width *= 2)
        for (std::size_t i = 0; i + width < groups; i += 2 * width) combine(parts[i], parts[i + width]);
    return std::move(parts[0]);
}

}  // namespace tarn::kmeans
