// The sideways jitter of drawn points: a 64-bit xorshift generator (shifts 13,
// 7 and 17) started from a fixed seed on every page, so equal requests give
// equal pictures. Each chart names its own seed.
#pragma once

#include <cstdint>

namespace tarn::common {

struct Xorshift64 {
    std::uint64_t state;

    // The next number in [0, 1): the state's top 53 bits times 2^-53.
    double next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<double>(state >> 11) * 0x1.0p-53;
    }
};

}  // namespace tarn::common
