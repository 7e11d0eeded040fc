// The two pseudo-random generators of the machine-learning entries. Both are
// fixed integer recipes, so a request draws the same numbers on every machine
// and thread count; each user starts its own generator from its own state.
#pragma once

#include <cstdint>

namespace tarn::ml {

// xorshift over one 64-bit state: x ^= x << 13, x ^= x >> 7, x ^= x << 17; the
// new state is the draw. Candidate features of the trees, bootstrap rows of
// the forests and the start vectors of the power iteration.
class XorShiftGenerator {
public:
    explicit constexpr XorShiftGenerator(std::uint64_t state) : state_(state) {}

    constexpr std::uint64_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }

    constexpr std::uint64_t state() const { return state_; }

private:
    std::uint64_t state_;
};

// Adds 0x9E3779B97F4A7C15 to the state and mixes the sum; the mixed value is
// both the draw and the new state (the plain sum is never kept).
class MixGenerator {
public:
    explicit constexpr MixGenerator(std::uint64_t state) : state_(state) {}

    constexpr std::uint64_t next() {
        std::uint64_t z = state_ + 0x9E3779B97F4A7C15ULL;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        state_ = z;
        return z;
    }

    constexpr std::uint64_t state() const { return state_; }

private:
    std::uint64_t state_;
};

}  // namespace tarn::ml
