// Items cut into parts by a hash, on the worker pool, each part keeping its
// items in ascending order: the items of equal keys share a part, and every
// part can then be worked on its own (the numbering of rows by equal keys,
// the count of distinct values of a large column).
//
//   const std::vector<std::uint64_t> bounds = cut_into_parts(n, len, PARTS,
//       [&](std::size_t i) { return hashes[i]; },                 // the item of i
//       [&](std::uint64_t h) { return h % PARTS; },                // its part
//       [&](std::uint64_t h, std::size_t i, std::uint64_t at) { rows[at] = i; });
//   // part p holds rows[bounds[p] .. bounds[p + 1]), ascending
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/worker_pool.h"

namespace tarn::generic {

// `item_at(i)` is made twice per item, once to count and once to place;
// `part_of(item)` is below `parts`; `place(item, i, at)` puts item i at
// position `at`. Pieces of `len` items run in parallel. Returns the
// `parts + 1` bounds of the parts.
template <class ItemAt, class PartOf, class Place>
std::vector<std::uint64_t> cut_into_parts(std::size_t n, std::size_t len, std::size_t parts, ItemAt&& item_at,
                                          PartOf&& part_of, Place&& place) {
    namespace pool = core::worker_pool;
    const std::size_t pieces = pool::chunk_count(n, len);
    std::vector<std::uint64_t> at(pieces * parts, 0);
    pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        std::uint64_t* count = at.data() + c * parts;
        for (std::size_t i = lo; i < hi; ++i) ++count[part_of(item_at(i))];
    });
    // Part after part, and within a part each piece's items after those of
    // the pieces before it.
    std::vector<std::uint64_t> bounds(parts + 1, 0);
    std::uint64_t total = 0;
    for (std::size_t p = 0; p < parts; ++p) {
        bounds[p] = total;
        for (std::size_t c = 0; c < pieces; ++c) {
            const std::uint64_t k = at[c * parts + p];
            at[c * parts + p] = total;
            total += k;
        }
    }
    bounds[parts] = total;
    pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t lo, std::size_t hi) {
        std::uint64_t* next = at.data() + c * parts;
        for (std::size_t i = lo; i < hi; ++i) {
            const auto item = item_at(i);
            place(item, i, next[part_of(item)]++);
        }
    });
    return bounds;
}

}  // namespace tarn::generic
