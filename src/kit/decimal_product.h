// The nearest double to a decimal of up to 19 digits by one 128-bit product
// by a power of five: the quick road of the decimal reader (numread.h) for
// every exponent a double's range asks for.
#pragma once

#include <bit>
#include <cstdint>

namespace tarn::kit {

// The double top * 2^e, for top in [2^52, 2^53) and a value in the range of
// normal doubles.
inline double normal_double(std::uint64_t top, int e) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(e + 52 + 1023) << 52 |
                                 (top & ((std::uint64_t{1} << 52) - 1)));
}

// The nearest double to digits * 10^q (digits above zero) when one product
// by the fraction of 5^q settles it and the answer is a normal double; false
// for the rare texts it leaves open (within 2^-64 of half a unit, or where an
// error below the fraction could carry into the kept bits) and for answers
// out of the normal range, which the exact roads read.
bool scale_by_product(std::uint64_t digits, int q, double& out);

}  // namespace tarn::kit
