// The digit search: the value's rounding interval, scaled by a power of ten
// that leaves it between one and ten units wide, holds at most one multiple
// of ten. That one is the shortest decimal when it is there; otherwise one of
// the two integers beside the scaled value is, the nearer one. The scaled
// bounds are products of the significand with a 126-bit power of ten rounded
// up, kept to their integer part plus one bit that tells whether anything was
// left below it: that is all the comparisons with even integers need, and
// the integer part of such a product is never disturbed by the rounding of
// the power.
#include "kit/shortest_digits.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "kit/int_text.h"

namespace tarn::kit {

namespace {

using u128 = unsigned __int128;

// The decimal exponents the scaling takes: floor(q log10 2) over the binary
// exponents q of doubles, -1074 to 971.
constexpr int K_MIN = -324;
constexpr int K_MAX = 292;
constexpr int BIASED_EXPONENTS = 2047;

// 10^-k as high * 2^64 + low times a power of two, the 126-bit integer part
// plus one: between 2^125 and 2^126.
struct Power {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};

// For a biased exponent: the decimal exponent k of its scaling, and the shift
// that puts four times the scaled significand at bit 128 of the product.
struct Step {
    std::int16_t k = 0;
    std::uint8_t shift = 0;
};

struct Tables {
    Power tens[K_MAX - K_MIN + 1];
    Step steps[BIASED_EXPONENTS];
};

// A non-negative integer of up to 1,280 bits, lowest limb first: enough for
// 10^324 and for 2^1100.
struct Big {
    static constexpr int LIMBS = 20;
    std::uint64_t limb[LIMBS] = {};

    void times_ten() {
        std::uint64_t carry = 0;
        for (std::uint64_t& l : limb) {
            const u128 p = static_cast<u128>(l) * 10 + carry;
            l = static_cast<std::uint64_t>(p);
            carry = static_cast<std::uint64_t>(p >> 64);
        }
    }
    void over_ten() {  // rounded down
        std::uint64_t rest = 0;
        for (int i = LIMBS - 1; i >= 0; --i) {
            const u128 part = static_cast<u128>(rest) << 64 | limb[i];
            limb[i] = static_cast<std::uint64_t>(part / 10);
            rest = static_cast<std::uint64_t>(part % 10);
        }
    }
    int bits() const {
        for (int i = LIMBS - 1; i >= 0; --i)
            if (limb[i] != 0) return 64 * i + 64 - __builtin_clzll(limb[i]);
        return 0;
    }
    // The integer made of bits [from, from + 128), from >= 0.
    u128 bits_from(int from) const {
        u128 out = 0;
        for (int b = 127; b >= 0; --b) {
            const int at = from + b;
            const bool set = at < 64 * LIMBS && ((limb[at / 64] >> (at % 64)) & 1) != 0;
            out = out << 1 | static_cast<u128>(set);
        }
        return out;
    }
};

// The top 126 bits of a number of `bits` bits (shifted up when it has fewer),
// plus one.
Power top_plus_one(const Big& n, int bits) {
    const u128 top = bits >= 126 ? n.bits_from(bits - 126) : n.bits_from(0) << (126 - bits);
    const u128 g = top + 1;
    return {static_cast<std::uint64_t>(g >> 64), static_cast<std::uint64_t>(g)};
}

Tables make_tables() {
    Tables t;
    // floor(log2 10^e) for e = -k over the range of k.
    int log2_ten[K_MAX - K_MIN + 1] = {};
    // 10^e for e >= 0 (k <= 0): its own top bits.
    Big ten;
    ten.limb[0] = 1;
    for (int e = 0; e <= -K_MIN; ++e) {
        const int bits = ten.bits();
        t.tens[-e - K_MIN] = top_plus_one(ten, bits);
        log2_ten[-e - K_MIN] = bits - 1;
        // 10^-e, for the k > 0 side: 1 / 10^e lies strictly between 2^-bits
        // and 2^(1-bits).
        if (e >= 1 && e <= K_MAX) log2_ten[e - K_MIN] = -bits;
        ten.times_ten();
    }
    // 1 / 10^k for k > 0: the top bits of floor(2^1100 / 10^k), which are
    // those of 2^j / 10^k for the j that gives 126 of them.
    Big reciprocal;
    reciprocal.limb[1100 / 64] = std::uint64_t{1} << (1100 % 64);
    for (int k = 1; k <= K_MAX; ++k) {
        reciprocal.over_ten();
        t.tens[k - K_MIN] = top_plus_one(reciprocal, reciprocal.bits());
    }
    for (int biased = 0; biased < BIASED_EXPONENTS; ++biased) {
        const int q = (biased == 0 ? 1 : biased) - 1075;
        // q log10 2 is never within 10^-4 of an integer over this range, so
        // the double product floors right.
        const int k = static_cast<int>(std::floor(q * 0.30102999566398120));
        // 4 c 2^q 10^-k = (4c 2^shift) g / 2^128: shift is 3 to 6, which
        // keeps the product's first factor below 2^61.
        const int shift = q + log2_ten[k - K_MIN] + 3;
        t.steps[biased] = {static_cast<std::int16_t>(k), static_cast<std::uint8_t>(shift)};
    }
    return t;
}

const Tables& tables() {
    static const Tables t = make_tables();
    return t;
}

// The integer part of g * cp / 2^128, its lowest bit set when anything was
// left below it.
inline std::uint64_t scaled(const Power& g, std::uint64_t cp) {
    const u128 low = static_cast<u128>(g.low) * cp;
    const u128 y = static_cast<u128>(g.high) * cp + (low >> 64);
    return static_cast<std::uint64_t>(y >> 64) | static_cast<std::uint64_t>(static_cast<std::uint64_t>(y) != 0);
}

constexpr const std::uint64_t* TENS = POWERS_OF_TEN;

// Decimal digits of d >= 1: the bit length times log10 2 is the count or one
// less.
int digit_count(std::uint64_t d) {
    const int guess = (64 - __builtin_clzll(d)) * 1233 >> 12;
    return guess + (d >= TENS[guess] ? 1 : 0);
}

}  // namespace

bool shortest_decimal_digits(double magnitude, DecimalDigits& out) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto biased = static_cast<unsigned>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    std::uint64_t c = fraction;
    if (biased != 0) {
        if (fraction == 0 && biased > 1) return false;  // a lopsided interval
        c |= std::uint64_t{1} << 52;
    }
    const Tables& t = tables();
    const Step step = t.steps[biased];
    const Power& g = t.tens[step.k - K_MIN];
    // Four times the value and its interval's bounds, in units of 10^k.
    const std::uint64_t cb = c << 2;
    const std::uint64_t vb = scaled(g, cb << step.shift);
    const std::uint64_t lower = scaled(g, (cb - 2) << step.shift);
    const std::uint64_t upper = scaled(g, (cb + 2) << step.shift);
    // An odd significand's interval leaves out its bounds (reading a bound
    // back rounds to the even neighbour).
    const std::uint64_t open = c & 1;
    const std::uint64_t s = vb >> 2;
    int k = step.k;
    std::uint64_t d = 0;
    const std::uint64_t below10 = s / 10 * 10;
    const std::uint64_t above10 = below10 + 10;
    const bool below10_in = lower + open <= below10 << 2;
    const bool above10_in = (above10 << 2) + open <= upper;
    if (below10_in != above10_in) {
        d = below10_in ? below10 : above10;
        // Up to sixteen trailing zeros: eights, then four, two and one.
        while (d % 100000000 == 0) {
            d /= 100000000;
            k += 8;
        }
        if (d % 10000 == 0) {
            d /= 10000;
            k += 4;
        }
        if (d % 100 == 0) {
            d /= 100;
            k += 2;
        }
        if (d % 10 == 0) {
            d /= 10;
            k += 1;
        }
    } else {
        const std::uint64_t next = s + 1;
        const bool s_in = lower + open <= s << 2;
        const bool next_in = (next << 2) + open <= upper;
        if (s_in != next_in) {
            d = s_in ? s : next;
        } else {
            const std::uint64_t middle = (s << 2) + 2;  // four times s + 1/2
            d = vb < middle || (vb == middle && (s & 1) == 0) ? s : next;
        }
    }
    out.digits = d;
    out.count = digit_count(d);
    out.exp10 = k + out.count - 1;
    return true;
}

}  // namespace tarn::kit
