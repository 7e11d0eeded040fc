// Counting the set bits of a word without assuming a popcount instruction on
// the target (the build is for plain x86-64, where `std::popcount` becomes a
// library call per word).
#pragma once

#include <cstddef>
#include <cstdint>

namespace tarn::kit {

inline std::size_t count_bits(std::uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555ULL;
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<std::size_t>((x * 0x0101010101010101ULL) >> 56);
}

}  // namespace tarn::kit
