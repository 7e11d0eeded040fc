// The seeded generators of the machine-learning library. Each is one 64-bit
// word of state; the same start state always gives the same draws, on every
// machine and thread count.
#pragma once

#include <cstdint>

#include "kit/splitmix.h"

namespace tarn::ml {

// A draw adds the golden-ratio increment to the state, mixes the sum through
// two multiply-xorshift stages and keeps the mixed value as the new state (the
// state never holds the plain sum, so the draws differ from the textbook
// generator with the same constants). AdaBoost's resampling, the isolation
// trees, the shuffles of the SVR, PCA's random test matrix, the k-fold splits
// and permutation importance draw from it.
struct MixGenerator {
    std::uint64_t state = 0;

    explicit MixGenerator(std::uint64_t start) : state(start) {}

    std::uint64_t next() {
        state = kit::splitmix64_mix(state + 0x9E3779B97F4A7C15ULL);
        return state;
    }
};

// xorshift: x ^= x << 13, x ^= x >> 7, x ^= x << 17; the new state is the
// draw. The trees' candidate features, the forests' bootstrap rows and the
// power iteration's start vectors draw from it.
struct XorShiftGenerator {
    std::uint64_t state = 0;

    explicit XorShiftGenerator(std::uint64_t start) : state(start) {}

    std::uint64_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
};

}  // namespace tarn::ml
