// What every packer of packed point data shares: the byte layout of one
// 16-bit value, and how the output slots are shared out (on the calling
// thread for small inputs, on the worker pool from PARALLEL_PACK_FROM slots
// on, about one range per worker), so a page's bytes are those of one pass
// whatever the pool size.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/worker_pool.h"

namespace tarn::canvas_points {

// From this many points (or values) on, packing runs on the worker pool.
inline constexpr std::size_t PARALLEL_PACK_FROM = 50'000;

// `v` as two bytes, little-endian two's complement, at `at`.
inline void put_i16(char* at, std::int16_t v) {
    const auto bits = static_cast<std::uint16_t>(v);
    at[0] = static_cast<char>(bits & 0xFF);
    at[1] = static_cast<char>(bits >> 8);
}

// Runs body(begin, end) over the n output slots. Each slot is written by one
// range only, with the same arithmetic either way.
template <class Body>
void for_pack_slots(std::size_t n, Body&& body) {
    if (n < PARALLEL_PACK_FROM) {
        body(std::size_t{0}, n);
        return;
    }
    const std::size_t workers = core::worker_pool::worker_count();
    const std::size_t len = std::max<std::size_t>(PARALLEL_PACK_FROM / 4, (n + workers - 1) / workers);
    core::worker_pool::for_each_chunk(n, len,
                                      [&](std::size_t, std::size_t begin, std::size_t end) { body(begin, end); });
}

}  // namespace tarn::canvas_points
