// Plain decimal integers written in place, for writers that gather many
// numbers before one append (`put_int` in numfmt.h appends each one).
#pragma once

#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tarn::kit {

// Room for any 64-bit integer, sign included.
inline constexpr std::size_t INT_BYTES = 20;

// "00" to "99": the two digits of each number below 100.
inline constexpr char DIGIT_PAIRS[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Below this an integer's digits are gathered in one word.
inline constexpr std::uint64_t WORD_DIGITS_BELOW = 100'000'000;

// `v` (below WORD_DIGITS_BELOW) written at `at`, which has room for eight
// bytes; the position after its digits. The commonest integers of a page
// (indices, pixel positions) without a branch on their length: all eight
// digits gathered in one word, first digit in the lowest byte, the leading
// zeros shifted out and eight bytes stored.
inline char* write_digits_in_word(char* at, std::uint32_t v) {
    const auto pair = [](std::uint32_t two_digits) {
        std::uint16_t p;
        std::memcpy(&p, DIGIT_PAIRS + 2 * two_digits, 2);
        return std::uint64_t{p};
    };
    const std::uint32_t high = v / 10000, low = v % 10000;
    const std::uint64_t word = pair(high / 100) | pair(high % 100) << 16 | pair(low / 100) << 32 | pair(low % 100)
                                                                                                  << 48;
    const unsigned digits = 1u + (v >= 10) + (v >= 100) + (v >= 1000) + (v >= 10000) + (v >= 100000) +
                            (v >= 1000000) + (v >= 10000000);
    const std::uint64_t shifted = word >> (8 * (8 - digits));
    std::memcpy(at, &shifted, 8);
    return at + digits;
}

// `v` written at `at`, which has room for INT_BYTES; the position after it.
inline char* write_int(char* at, std::int64_t v) {
    if constexpr (std::endian::native == std::endian::little) {
        if (v >= 0 && v < static_cast<std::int64_t>(WORD_DIGITS_BELOW))
            return write_digits_in_word(at, static_cast<std::uint32_t>(v));
        if (v < 0 && v > -static_cast<std::int64_t>(WORD_DIGITS_BELOW)) {
            *at = '-';
            return write_digits_in_word(at + 1, static_cast<std::uint32_t>(-v));
        }
    }
    return std::to_chars(at, at + INT_BYTES, v).ptr;
}
inline char* write_uint(char* at, std::uint64_t v) {
    if constexpr (std::endian::native == std::endian::little) {
        if (v < WORD_DIGITS_BELOW) return write_digits_in_word(at, static_cast<std::uint32_t>(v));
    }
    return std::to_chars(at, at + INT_BYTES, v).ptr;
}

}  // namespace tarn::kit
