// The SplitMix64 output mix: a 64-bit word scrambled so that neighbouring
// inputs give unrelated outputs. Pages that scatter marks by a fixed
// pseudo-random amount per index (burst bubbles, hexagon jitter) derive it
// from the index through this mix, so equal requests give equal pictures.
#pragma once

#include <cstdint>

namespace tarn::kit {

// Shifts 30, 27 and 31 with the two SplitMix64 multipliers, in unsigned 64-bit
// wrapping arithmetic. The caller chooses what to feed it (usually an index
// combined with a constant of its own).
constexpr std::uint64_t splitmix64_mix(std::uint64_t h) {
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebULL;
    h ^= h >> 31;
    return h;
}

}  // namespace tarn::kit
