// Plain decimal integers written in place, for writers that gather many
// numbers before one append (`put_int` in numfmt.h appends each one).
#pragma once

#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tarn::kit {

// 10^0 to 10^19: every power of ten an unsigned 64-bit integer holds.
inline constexpr std::uint64_t POWERS_OF_TEN[20] = {1ULL,
                                                    10ULL,
                                                    100ULL,
                                                    1000ULL,
                                                    10000ULL,
                                                    100000ULL,
                                                    1000000ULL,
                                                    10000000ULL,
                                                    100000000ULL,
                                                    1000000000ULL,
                                                    10000000000ULL,
                                                    100000000000ULL,
                                                    1000000000000ULL,
                                                    10000000000000ULL,
                                                    100000000000000ULL,
                                                    1000000000000000ULL,
                                                    10000000000000000ULL,
                                                    100000000000000000ULL,
                                                    1000000000000000000ULL,
                                                    10000000000000000000ULL};

// Room for any 64-bit integer, sign included.
inline constexpr std::size_t INT_BYTES = 20;

// "00" to "99": the two digits of each number below 100.
inline constexpr char DIGIT_PAIRS[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Below this an integer's digits are gathered in one word.
inline constexpr std::uint32_t WORD_DIGITS_BELOW = 10000;

// `v` (below WORD_DIGITS_BELOW) written at `at`, which has room for four
// bytes; the position after its digits. The commonest integers of a page
// (node and mark numbers, pixel positions) without a branch on their length:
// the four digits gathered in one word, first digit in the lowest byte, the
// leading zeros shifted out and four bytes stored.
inline char* write_digits_in_word(char* at, std::uint32_t v) {
    std::uint16_t high, low;
    std::memcpy(&high, DIGIT_PAIRS + 2 * (v / 100), 2);
    std::memcpy(&low, DIGIT_PAIRS + 2 * (v % 100), 2);
    const std::uint32_t word = high | std::uint32_t{low} << 16;
    const unsigned digits = 1u + (v >= 10) + (v >= 100) + (v >= 1000);
    const std::uint32_t shifted = word >> (8 * (4 - digits));
    std::memcpy(at, &shifted, 4);
    return at + digits;
}

// `v` written at `at`, which has room for INT_BYTES; the position after it.
// Longer integers go through the standard library, in 32 bits where they
// fit (its 32-bit form is the faster one).
inline char* write_int(char* at, std::int64_t v) {
    if constexpr (std::endian::native == std::endian::little) {
        if (v >= 0 && v < WORD_DIGITS_BELOW) return write_digits_in_word(at, static_cast<std::uint32_t>(v));
        if (v < 0 && v > -static_cast<std::int64_t>(WORD_DIGITS_BELOW)) {
            *at = '-';
            return write_digits_in_word(at + 1, static_cast<std::uint32_t>(-v));
        }
    }
    if (v >= INT32_MIN && v <= INT32_MAX) return std::to_chars(at, at + INT_BYTES, static_cast<std::int32_t>(v)).ptr;
    return std::to_chars(at, at + INT_BYTES, v).ptr;
}
inline char* write_uint(char* at, std::uint64_t v) {
    if constexpr (std::endian::native == std::endian::little) {
        if (v < WORD_DIGITS_BELOW) return write_digits_in_word(at, static_cast<std::uint32_t>(v));
    }
    if (v <= UINT32_MAX) return std::to_chars(at, at + INT_BYTES, static_cast<std::uint32_t>(v)).ptr;
    return std::to_chars(at, at + INT_BYTES, v).ptr;
}

}  // namespace tarn::kit
