#include "kit/decimal_product.h"

#include <array>
#include <bit>
#include <cstddef>

namespace tarn::kit {
namespace {

// An unsigned integer of up to 40 limbs of 32 bits (the lowest first), of
// which the first `size` are in use: room for 2^1024 and for 5^308. Kept
// small in steps, for the compilers' limits on work at compile time.
struct Wide {
    std::uint32_t limb[40] = {};
    int size = 1;

    constexpr std::uint32_t at(int i) const { return i < size ? limb[i] : 0; }
    constexpr int bits() const { return (size - 1) * 32 + 32 - std::countl_zero(limb[size - 1]); }
    constexpr void times_five() {
        std::uint64_t carry = 0;
        for (int i = 0; i < size; ++i) {
            const std::uint64_t v = std::uint64_t{limb[i]} * 5 + carry;
            limb[i] = static_cast<std::uint32_t>(v);
            carry = v >> 32;
        }
        if (carry != 0) limb[size++] = static_cast<std::uint32_t>(carry);
    }
    constexpr void over_five() {
        std::uint64_t rest = 0;
        for (int i = size - 1; i >= 0; --i) {
            const std::uint64_t v = rest << 32 | limb[i];
            limb[i] = static_cast<std::uint32_t>(v / 5);
            rest = v % 5;
        }
        while (size > 1 && limb[size - 1] == 0) --size;
    }
    // The 32 bits from bit i (at least 0) up.
    constexpr std::uint32_t bits_from(int i) const {
        const std::uint64_t two = std::uint64_t{at(i / 32)} | std::uint64_t{at(i / 32 + 1)} << 32;
        return static_cast<std::uint32_t>(two >> (i % 32));
    }
    // The 128 bits from the highest set one down (zeros below the lowest),
    // and the weight 2^e of the lowest of them.
    constexpr FivePower top(int scale) const {
        const int n = bits();
        FivePower out;
        out.e2 = n - 128 + scale;
        if (n <= 128) {
            unsigned __int128 v = 0;
            for (int k = 3; k >= 0; --k) v = v << 32 | at(k);
            v <<= 128 - n;
            out.high = static_cast<std::uint64_t>(v >> 64);
            out.low = static_cast<std::uint64_t>(v);
            return out;
        }
        const int from = n - 128;
        out.high = std::uint64_t{bits_from(from + 96)} << 32 | bits_from(from + 64);
        out.low = std::uint64_t{bits_from(from + 32)} << 32 | bits_from(from);
        return out;
    }
};

}  // namespace

// Built from exact integers: 5^0 to 5^55 are exact; below 1 they come from
// dividing a large power of two by five again and again, each quotient cut
// down (a quotient of a cut-down quotient is the cut-down quotient of the
// whole), and their top bits cut down too, so top never exceeds the true
// fraction.
constexpr std::array<FivePower, LAST_FIVE - FIRST_FIVE + 1> FIVE_POWERS = [] {
    std::array<FivePower, LAST_FIVE - FIRST_FIVE + 1> out{};
    Wide up;
    up.limb[0] = 1;
    for (int q = 0; q <= LAST_FIVE; ++q) {
        out[static_cast<std::size_t>(q - FIRST_FIVE)] = up.top(0);
        up.times_five();
    }
    constexpr int SCALE = 1024;
    Wide down;
    down.limb[SCALE / 32] = 1;
    down.size = SCALE / 32 + 1;
    for (int q = -1; q >= FIRST_FIVE; --q) {
        down.over_five();
        out[static_cast<std::size_t>(q - FIRST_FIVE)] = down.top(-SCALE);
    }
    return out;
}();

}  // namespace tarn::kit
