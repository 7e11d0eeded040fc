// The nearest double to a decimal of up to 19 digits by one 128-bit product
// by a power of five: the quick road of the decimal reader (numread.h) for
// every exponent a double's range asks for.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace tarn::kit {

// The double top * 2^e, for top in [2^52, 2^53) and a value in the range of
// normal doubles.
inline double normal_double(std::uint64_t top, int e) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(e + 52 + 1023) << 52 |
                                 (top & ((std::uint64_t{1} << 52) - 1)));
}

// Powers of five as 128-bit fractions: 5^q lies in [top, top + 1) * 2^e2,
// top the 128 bits high and low with the highest set, for q from FIRST_FIVE
// to LAST_FIVE (every power a double's range with 19 digits can ask for).
struct FivePower {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    int e2 = 0;
};

inline constexpr int FIRST_FIVE = -342;
inline constexpr int LAST_FIVE = 308;

extern const std::array<FivePower, LAST_FIVE - FIRST_FIVE + 1> FIVE_POWERS;

// The nearest double to digits * 10^q (digits above zero) when one product
// by the fraction of 5^q settles it and the answer is a normal double; false
// for the rare texts it leaves open (within 2^-64 of half a unit, or where an
// error below the fraction could carry into the kept bits) and for answers
// out of the normal range, which the exact roads read. Inline: the readers
// of many numbers call it once a number.
[[gnu::always_inline]] inline bool scale_by_product(std::uint64_t digits, int q, double& out) {
    if (q < FIRST_FIVE || q > LAST_FIVE) return false;
    const FivePower& five = FIVE_POWERS[static_cast<std::size_t>(q - FIRST_FIVE)];
    const int lead = __builtin_clzll(digits);
    const std::uint64_t w = digits << lead;
    // w * top over 192 bits; w times the true fraction is at most w < 2^64 more.
    const unsigned __int128 low = static_cast<unsigned __int128>(w) * five.low;
    const unsigned __int128 upper = static_cast<unsigned __int128>(w) * five.high + (low >> 64);
    const auto high = static_cast<std::uint64_t>(upper >> 64);
    const auto middle = static_cast<std::uint64_t>(upper);
    if (middle == ~std::uint64_t{0}) return false;  // the error may carry into `high`
    const int drop = 10 + static_cast<int>(high >> 63);  // the product has 191 or 192 bits
    const std::uint64_t half = std::uint64_t{1} << (drop - 1);
    const std::uint64_t below = high & ((std::uint64_t{1} << drop) - 1);
    // Exactly half with nothing further down: a tie or just above it.
    if (below == half && middle == 0 && static_cast<std::uint64_t>(low) == 0) return false;
    std::uint64_t top = (high >> drop) + (below >= half ? 1 : 0);
    int e = drop + 128 + five.e2 + q - lead;
    if (top == std::uint64_t{1} << 53) {
        top >>= 1;
        ++e;
    }
    if (e + 52 + 1023 < 1 || e + 52 + 1023 > 2046) return false;
    out = normal_double(top, e);
    return true;
}

}  // namespace tarn::kit
