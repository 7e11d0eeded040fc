// The JSON reader: one forward pass. Plain string runs are found eight bytes
// at a time and appended in one piece, integers and short decimals are
// computed directly (only long ones go through from_chars), and flat lists are
// counted first so that their storage is allocated once.
#include "kit/json.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "kit/json_string.h"
#include "kit/numfmt.h"
#include "kit/text.h"

namespace tarn::kit::json {

namespace {

using faults::EOF_OBJECT;
using faults::EOF_VALUE;
constexpr const char* EOF_STRING = "EOF while parsing a string";
constexpr const char* CONTROL_CHAR = "control character (\\u0000-\\u001F) found while parsing a string";
constexpr const char* INVALID_CODE_POINT = "invalid unicode code point";
constexpr const char* LONE_LEADING = "lone leading surrogate in hex escape";

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// High bit of every byte of `x` that is zero (exact per byte, no carries).
inline std::uint64_t zero_bytes(std::uint64_t x) {
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    return ~(((x & low7) + low7) | x | low7);
}

inline std::uint64_t bytes_equal(std::uint64_t w, unsigned char c) {
    return zero_bytes(w ^ (0x0101010101010101ULL * c));
}

// Number of flagged bytes in a mask of high bits (no popcount instruction is
// assumed on the target).
inline std::size_t count_flagged(std::uint64_t m) {
    return static_cast<std::size_t>(((m >> 7) * 0x0101010101010101ULL) >> 56);
}

// Index of the first byte at or after `i` that a string scan must look at: a
// quotation mark, a backslash, a control byte or a byte of a multi-byte
// character; `n` when there is none. The same as `kit::scan_json_plain`, kept
// here so that the string reader's loop holds it inline.
inline std::size_t find_string_stop(const char* p, std::size_t i, std::size_t n) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i space = _mm_set1_epi8(0x20);
    while (n - i >= 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // Below 0x20 or from 0x80 up: a signed byte below 0x20.
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, quote), _mm_cmpeq_epi8(b, backslash)),
                                         _mm_cmplt_epi8(b, space));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
        if (mask != 0) return i + static_cast<std::size_t>(std::countr_zero(mask));
        i += 16;
    }
#endif
    return kit::scan_json_plain(p, i, n);
}

// Length of the well-formed UTF-8 character at `i` (a lead byte from 0x80 up),
// or 0: no overlong forms, no surrogates, nothing above U+10FFFF; the same
// rules as `kit::utf8_char_len`.
inline std::size_t utf8_length_at(const char* p, std::size_t i, std::size_t n) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(p[k]); };
    const unsigned char c = at(i);
    if (c < 0xC2 || c > 0xF4) return 0;
    std::size_t len;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c < 0xE0) {
        len = 2;
    } else if (c < 0xF0) {
        len = 3;
        if (c == 0xE0) lo = 0xA0;
        else if (c == 0xED) hi = 0x9F;
    } else {
        len = 4;
        if (c == 0xF0) lo = 0x90;
        else if (c == 0xF4) hi = 0x8F;
    }
    if (n - i < len) return 0;
    const unsigned char second = at(i + 1);
    if (second < lo || second > hi) return 0;
    for (std::size_t k = 2; k < len; ++k)
        if ((at(i + k) & 0xC0) != 0x80) return 0;
    return len;
}

// Number of set bits of a 16-bit mask (no popcount instruction is assumed).
inline std::size_t count_bits16(unsigned m) {
    m = m - ((m >> 1) & 0x5555u);
    m = (m & 0x3333u) + ((m >> 2) & 0x3333u);
    m = (m + (m >> 4)) & 0x0F0Fu;
    return static_cast<std::size_t>((m + (m >> 8)) & 0x1Fu);
}

// Index of the quotation mark that closes a string whose content starts at
// `i` (escaped characters skipped); `n` when the text ends first.
std::size_t skip_string(const char* p, std::size_t i, std::size_t n) {
    for (;;) {
        if constexpr (std::endian::native == std::endian::little) {
            while (n - i >= 8) {
                std::uint64_t w;
                std::memcpy(&w, p + i, 8);
                std::uint64_t m = bytes_equal(w, '"') | bytes_equal(w, '\\');
                if (m != 0) {
                    i += static_cast<std::size_t>(std::countr_zero(m) >> 3);
                    break;
                }
                i += 8;
            }
        }
        while (i < n && p[i] != '"' && p[i] != '\\') ++i;
        if (i >= n || p[i] == '"') return i;
        i += 2;  // the backslash and the escaped byte
        if (i >= n) return n;
    }
}

// Number of elements of the array whose content starts at `i` when it holds
// only numbers, strings and literals, so that a large list is allocated once
// at its final size instead of growing (and moving) step by step; 0 when it
// holds nested values or ends early, which the reading proper then reports.
// The count never exceeds one element per two bytes of text.
std::size_t count_flat_elements(const char* p, std::size_t i, std::size_t n) {
    std::size_t start = i;
    std::size_t commas = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: the quotation marks of a block without
    // backslashes open and close strings in turn, so a running parity of them
    // marks the bytes inside strings. A block with a backslash is walked byte
    // by byte.
    {
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i backslash = _mm_set1_epi8('\\');
        const __m128i comma = _mm_set1_epi8(',');
        const __m128i close = _mm_set1_epi8(']');
        const __m128i open_list = _mm_set1_epi8('[');
        const __m128i open_object = _mm_set1_epi8('{');
        bool in_string = false;
        while (n - i >= 16) {
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const auto mask = [&](__m128i c) { return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, c))); };
            if (mask(backslash) != 0) {
                const std::size_t end = i + 16;
                while (i < end) {
                    const char c = p[i];
                    if (in_string) {
                        if (c == '\\') ++i;
                        else if (c == '"') in_string = false;
                    } else if (c == '"') {
                        in_string = true;
                    } else if (c == ',') {
                        ++commas;
                    } else if (c == ']') {
                        return std::min(commas + 1, (i - start + 1) / 2);
                    } else if (c == '[' || c == '{') {
                        return 0;
                    }
                    ++i;
                }
                if (i >= n) return 0;  // cut short inside an escape
                continue;
            }
            unsigned inside = mask(quote);
            inside ^= inside << 1;
            inside ^= inside << 2;
            inside ^= inside << 4;
            inside ^= inside << 8;
            if (in_string) inside = ~inside;
            inside &= 0xFFFF;
            const unsigned outside = ~inside & 0xFFFF;
            const unsigned ends = (mask(close) | mask(open_list) | mask(open_object)) & outside;
            const unsigned commas_out = mask(comma) & outside;
            if (ends != 0) {
                const int at = std::countr_zero(ends);
                commas += count_bits16(commas_out & ((1u << at) - 1));
                if (p[i + static_cast<std::size_t>(at)] != ']') return 0;
                return std::min(commas + 1, (i + static_cast<std::size_t>(at) - start + 1) / 2);
            }
            commas += count_bits16(commas_out);
            in_string = (inside >> 15) != 0;
            i += 16;
        }
        if (in_string) {  // finish the open string before the word-wise scan below
            i = skip_string(p, i, n);
            if (i >= n) return 0;
            ++i;
        }
    }
#endif
    for (;;) {
        if constexpr (std::endian::native == std::endian::little) {
            while (n - i >= 8) {
                std::uint64_t w;
                std::memcpy(&w, p + i, 8);
                std::uint64_t comma = bytes_equal(w, ',');
                std::uint64_t other =
                    bytes_equal(w, '"') | bytes_equal(w, ']') | bytes_equal(w, '[') | bytes_equal(w, '{');
                if (other == 0) {
                    commas += count_flagged(comma);
                    i += 8;
                    continue;
                }
                int skip = std::countr_zero(other) >> 3;
                commas += count_flagged(comma & ((std::uint64_t{1} << (8 * skip)) - 1));
                i += static_cast<std::size_t>(skip);
                break;
            }
        }
        for (; i < n; ++i) {
            char c = p[i];
            if (c == ',') ++commas;
            else if (c == '"' || c == ']' || c == '[' || c == '{') break;
        }
        if (i >= n) return 0;
        char c = p[i];
        if (c == ']') return std::min(commas + 1, (i - start + 1) / 2);
        if (c != '"') return 0;
        i = skip_string(p, i + 1, n);
        if (i >= n) return 0;
        ++i;
    }
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the four hex digits of a \u escape whose 'u' stands at i - 1.
// Faults name the offending byte.
bool read_hex4(Reader& r, std::size_t i, std::uint32_t& cp) {
    std::string_view t = r.text();
    cp = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        if (i + k >= t.size()) return r.fail_at(EOF_STRING, t.size());
        int h = hex_value(t[i + k]);
        if (h < 0) return r.fail_at("invalid escape", i + k + 1);
        cp = cp * 16 + static_cast<std::uint32_t>(h);
    }
    return true;
}

// One escape starting at the backslash at `i`; appends its character and
// returns the index after it, or 0 on a fault.
std::size_t read_escape(Reader& r, std::size_t i, std::string& out) {
    std::string_view t = r.text();
    if (i + 1 >= t.size()) return r.fail_at(EOF_STRING, t.size()), 0;
    switch (t[i + 1]) {
    case '"': out += '"'; return i + 2;
    case '\\': out += '\\'; return i + 2;
    case '/': out += '/'; return i + 2;
    case 'b': out += '\b'; return i + 2;
    case 'f': out += '\f'; return i + 2;
    case 'n': out += '\n'; return i + 2;
    case 'r': out += '\r'; return i + 2;
    case 't': out += '\t'; return i + 2;
    case 'u': break;
    default: return r.fail_at("invalid escape", i + 2), 0;
    }
    std::uint32_t cp;
    if (!read_hex4(r, i + 2, cp)) return 0;
    std::size_t next = i + 6;
    if (cp >= 0xDC00 && cp <= 0xDFFF) return r.fail_at(INVALID_CODE_POINT, next), 0;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        // A leading surrogate must be followed at once by an escaped trailing one.
        if (next >= t.size()) return r.fail_at(EOF_STRING, t.size()), 0;
        if (t[next] != '\\') return r.fail_at(LONE_LEADING, next + 1), 0;
        if (next + 1 >= t.size()) return r.fail_at(EOF_STRING, t.size()), 0;
        if (t[next + 1] != 'u') return r.fail_at("unexpected end of hex escape", next + 2), 0;
        std::uint32_t low;
        if (!read_hex4(r, next + 2, low)) return 0;
        if (low < 0xDC00 || low > 0xDFFF) return r.fail_at(LONE_LEADING, next + 6), 0;
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        next += 6;
    }
    kit::utf8_append(out, cp);
    return next;
}

// Decimal exponent of the leading digit of a number text that from_chars found
// out of range: at 0 or above it overflowed, below it underflowed.
long long leading_exponent(std::string_view num) {
    std::size_t i = num[0] == '-' ? 1 : 0;
    std::size_t int_start = i;
    while (i < num.size() && is_digit(num[i])) ++i;
    long long lead;
    if (i - int_start > 1 || num[int_start] != '0') {
        lead = static_cast<long long>(i - int_start) - 1;
    } else {
        lead = 0;
        if (i < num.size() && num[i] == '.') {
            ++i;
            long long zeros = 0;
            while (i < num.size() && num[i] == '0') ++i, ++zeros;
            lead = -(zeros + 1);
        }
    }
    while (i < num.size() && num[i] != 'e' && num[i] != 'E') ++i;
    long long exp = 0;
    if (i < num.size()) {
        ++i;
        bool neg = false;
        if (num[i] == '+' || num[i] == '-') neg = num[i++] == '-';
        for (; i < num.size(); ++i) exp = std::min(exp * 10 + (num[i] - '0'), 1000000000LL);
        if (neg) exp = -exp;
    }
    return lead + exp;
}

Value to_value(const Number& num) {
    switch (num.kind) {
    case Kind::UInt: return Value(num.u);
    case Kind::Int: return Value(num.i);
    default: return Value(num.d);
    }
}

// Powers of ten that a double holds exactly.
constexpr double EXACT_POW10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Decimals of 16 to 19 digits (the shortest forms of most doubles have 17):
// w * 10^q, w below 2^64, is rounded once from a 192-bit product of w with a
// 128-bit power of five. For q >= 0 the power is exact and so is the rounding.
// For q < 0 it is 2^s / 5^k rounded down, so the product lies below the exact
// value by less than 2^64 in its lowest bits: unless those bits are within that
// distance of the rounding point, they can only be "more than nothing" and the
// rounding is decided by the rounding bit alone; otherwise (about one decimal in
// five hundred, chiefly decimals that are exact binary fractions) the caller
// takes the long way.
using u128 = unsigned __int128;

constexpr int DECIMAL_MIN_EXP10 = -48;
constexpr int DECIMAL_MAX_EXP10 = 48;

// 5^q ~ (hi * 2^64 + lo) * 2^exp2, the 128-bit part with its top bit set.
struct PowerOfFive {
    std::uint64_t hi, lo;
    int exp2;
};

constexpr int bit_length(u128 v) {
    int n = 0;
    for (; v != 0; v >>= 1) ++n;
    return n;
}

constexpr std::array<PowerOfFive, DECIMAL_MAX_EXP10 - DECIMAL_MIN_EXP10 + 1> make_powers_of_five() {
    std::array<PowerOfFive, DECIMAL_MAX_EXP10 - DECIMAL_MIN_EXP10 + 1> table{};
    for (int q = DECIMAL_MIN_EXP10; q <= DECIMAL_MAX_EXP10; ++q) {
        u128 p = 1;
        for (int k = 0; k < (q < 0 ? -q : q); ++k) p *= 5;  // 5^48 < 2^112
        u128 v = 0;
        int shift;
        if (q >= 0) {
            shift = 128 - bit_length(p);
            v = p << shift;
        } else {
            // floor(2^shift / 5^-q) by long division, one quotient bit at a time.
            shift = 127 + bit_length(p);
            u128 rem = 1;
            for (int i = 0; i < shift; ++i) {
                rem <<= 1;
                v <<= 1;
                if (rem >= p) {
                    rem -= p;
                    v |= 1;
                }
            }
        }
        table[static_cast<std::size_t>(q - DECIMAL_MIN_EXP10)] = {static_cast<std::uint64_t>(v >> 64),
                                                                  static_cast<std::uint64_t>(v), -shift};
    }
    return table;
}

constexpr auto POWERS_OF_FIVE = make_powers_of_five();

// The double nearest to w * 10^q (ties to even), or false when undecided.
bool decimal_to_double(std::uint64_t w, long long q, bool neg, double& out) {
    if (q < DECIMAL_MIN_EXP10 || q > DECIMAL_MAX_EXP10) return false;
    if (w == 0) {
        out = neg ? -0.0 : 0.0;
        return true;
    }
    const PowerOfFive& f = POWERS_OF_FIVE[static_cast<std::size_t>(q - DECIMAL_MIN_EXP10)];
    const int lz = std::countl_zero(w);
    const std::uint64_t wn = w << lz;
    // The product in three 64-bit limbs, limb2 highest; its top bit is 190 or 191.
    const u128 low_part = static_cast<u128>(wn) * f.lo;
    const u128 high_part = static_cast<u128>(wn) * f.hi;
    const std::uint64_t limb0 = static_cast<std::uint64_t>(low_part);
    const std::uint64_t carry_in = static_cast<std::uint64_t>(low_part >> 64);
    const std::uint64_t limb1 = carry_in + static_cast<std::uint64_t>(high_part);
    const std::uint64_t limb2 = static_cast<std::uint64_t>(high_part >> 64) + (limb1 < carry_in ? 1 : 0);
    const int top_is_191 = static_cast<int>(limb2 >> 63);
    const int shift = 9 + top_is_191;
    const std::uint64_t below_mask = (std::uint64_t{1} << shift) - 1;
    std::uint64_t mant = limb2 >> shift;  // 53 bits and the rounding bit
    const std::uint64_t below = limb2 & below_mask;
    bool up;
    if (q >= 0) {
        const bool sticky = below != 0 || limb1 != 0 || limb0 != 0;
        up = (mant & 1) != 0 && (sticky || (mant & 2) != 0);
    } else {
        if (below == below_mask && limb1 == ~std::uint64_t{0}) return false;
        up = (mant & 1) != 0;
    }
    mant = (mant >> 1) + (up ? 1 : 0);
    long long e2 = 190 + top_is_191 - 52 + f.exp2 + q - lz;
    if (mant == (std::uint64_t{1} << 53)) {
        mant >>= 1;
        ++e2;
    }
    const long long biased = e2 + 52 + 1023;
    if (biased < 1 || biased > 2046) return false;
    const std::uint64_t bits = (static_cast<std::uint64_t>(neg) << 63) | (static_cast<std::uint64_t>(biased) << 52) |
                               (mant & ((std::uint64_t{1} << 52) - 1));
    out = std::bit_cast<double>(bits);
    return true;
}

// Most significant digits that an unsigned 64-bit integer always holds.
constexpr std::size_t EXACT_DIGITS = 19;

// The value of eight ASCII digits, the first in the lowest byte (bytes of zero
// count as leading zeros): pairs, then fours, then all eight, by multiplication.
inline std::uint64_t eight_digit_value(std::uint64_t w) {
    w = ((w & 0x0F0F0F0F0F0F0F0FULL) * 2561) >> 8;
    w = ((w & 0x00FF00FF00FF00FFULL) * 6553601) >> 16;
    return ((w & 0x0000FFFF0000FFFFULL) * 42949672960001ULL) >> 32;
}

constexpr std::uint64_t POW10_U64[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// Passes the digits from `i`, adding at most `room` of them to `m`; returns the
// index after the last digit and lowers `room` by the digits taken. Eight bytes
// are looked at together: the run of digits at their start is taken whole.
inline std::size_t take_digits(const char* p, std::size_t i, std::size_t n, std::uint64_t& m, std::size_t& room) {
    if constexpr (std::endian::native == std::endian::little) {
        while (n - i >= 8) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            // High bit of each byte that is no digit; only the lowest one is
            // exact (a carry runs upwards from a byte that is flagged itself).
            const std::uint64_t t = w ^ 0x3030303030303030ULL;
            const std::uint64_t not_digit = ((t + 0x7676767676767676ULL) | t) & 0x8080808080808080ULL;
            const std::size_t k = not_digit == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(not_digit) >> 3);
            if (k > room) break;
            if (k == 0) return i;
            m = m * POW10_U64[k] + eight_digit_value(w << (8 * (8 - k)));
            i += k;
            room -= k;
            if (k < 8) return i;
        }
    }
    while (room > 0 && i < n && is_digit(p[i])) {
        m = m * 10 + static_cast<std::uint64_t>(p[i++] - '0');
        --room;
    }
    while (i < n && is_digit(p[i])) ++i;
    return i;
}

[[gnu::always_inline]] inline bool read_number(Reader& r, Number& num) {
    std::string_view t = r.text();
    const char* p = t.data();
    std::size_t n = t.size();
    std::size_t start = r.pos();
    std::size_t i = start;
    bool neg = p[i] == '-';
    if (neg) ++i;
    if (i >= n) return r.fail_at("invalid number", n);
    // The digits of the integer and fraction parts are gathered into m as
    // they are passed, as long as m holds them exactly.
    std::uint64_t m = 0;
    std::size_t room = EXACT_DIGITS;
    std::size_t int_start = i;
    if (p[i] == '0') {
        ++i;
        if (i < n && is_digit(p[i])) return r.fail_at("invalid number", i + 1);
    } else if (is_digit(p[i])) {
        i = take_digits(p, i, n, m, room);
    } else {
        return r.fail_at("invalid number", i + 1);
    }
    std::size_t int_end = i;
    std::size_t int_digits = int_end - int_start;
    std::size_t frac_start = i, frac_end = i;
    bool whole = true;
    if (i < n && p[i] == '.') {
        whole = false;
        ++i;
        frac_start = i;
        i = take_digits(p, i, n, m, room);
        frac_end = i;
        if (i == frac_start) return r.fail_at("invalid number", std::min(i + 1, n));
    }
    long long exp = 0;
    if (i < n && (p[i] == 'e' || p[i] == 'E')) {
        whole = false;
        ++i;
        bool exp_neg = false;
        if (i < n && (p[i] == '+' || p[i] == '-')) exp_neg = p[i++] == '-';
        std::size_t from = i;
        while (i < n && is_digit(p[i])) {
            exp = std::min(exp * 10 + (p[i] - '0'), 1000000000LL);
            ++i;
        }
        if (i == from) return r.fail_at("invalid number", std::min(i + 1, n));
        if (exp_neg) exp = -exp;
    }
    if (whole) {
        std::uint64_t acc = m;
        bool fits = int_digits <= EXACT_DIGITS;
        if (int_digits == EXACT_DIGITS + 1 && p[int_start] == '1') {
            fits = true;
            acc = 0;
            for (std::size_t k = int_start; k < int_end; ++k) {
                if (__builtin_mul_overflow(acc, 10u, &acc) ||
                    __builtin_add_overflow(acc, static_cast<std::uint64_t>(p[k] - '0'), &acc)) {
                    fits = false;
                    break;
                }
            }
        }
        if (fits && !neg) {
            num.kind = Kind::UInt;
            num.u = acc;
            r.advance(i - start);
            return true;
        }
        if (fits && acc != 0 && acc <= (std::uint64_t{1} << 63)) {
            num.kind = Kind::Int;
            num.i = static_cast<std::int64_t>(0 - acc);
            r.advance(i - start);
            return true;
        }
        // Negative zero and integers beyond 64 bits are doubles.
    }
    num.kind = Kind::Double;
    const std::size_t frac_digits = frac_end - frac_start;
    const std::size_t digits = int_digits + frac_digits;
    const long long e10 = exp - static_cast<long long>(frac_digits);
    // Short decimals: m below 2^53 and one multiplication or division by an
    // exact power of ten, which IEEE arithmetic rounds correctly.
    if (digits <= 15 && e10 >= -22 && e10 <= 22) {
        double d = static_cast<double>(m);
        d = e10 < 0 ? d / EXACT_POW10[-e10] : d * EXACT_POW10[e10];
        num.d = neg ? -d : d;
        r.advance(i - start);
        return true;
    }
    if (digits <= EXACT_DIGITS && decimal_to_double(m, e10, neg, num.d)) {
        r.advance(i - start);
        return true;
    }
    double d = 0.0;
    auto res = std::from_chars(p + start, p + i, d);
    if (res.ec == std::errc::result_out_of_range) {
        if (leading_exponent(t.substr(start, i - start)) >= 0) return r.fail_at("number out of range", i);
        d = neg ? -0.0 : 0.0;  // below the smallest double
    } else if (res.ec != std::errc() || res.ptr != p + i) {
        return r.fail_at("invalid number", i);
    } else if (std::isinf(d)) {
        return r.fail_at("number out of range", i);
    }
    num.d = d;
    r.advance(i - start);
    return true;
}

bool read_literal(Reader& r, std::string_view word, Value& out, Value literal) {
    std::string_view t = r.text();
    std::size_t i = r.pos();
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (i + k >= t.size()) return r.fail_at(EOF_VALUE, t.size());
        if (t[i + k] != word[k]) return r.fail_at("expected ident", i + k + 1);
    }
    out = std::move(literal);
    r.advance(word.size());
    return true;
}

bool read_array(Reader& r, Value& out, int depth) {
    Array& arr = out.v.emplace<Array>();
    Reader::Step step = r.open_array(depth);
    if (step == Reader::Step::Item) {
        if (std::size_t count = count_flat_elements(r.text().data(), r.pos(), r.text().size())) arr.reserve(count);
    }
    for (; step == Reader::Step::Item; step = r.after_element()) {
        // Strings and numbers, the bulk of request data, are built in place
        // with their own kind rather than assigned over a null.
        char first = r.peek();
        if (first == '"') {
            arr.emplace_back(std::string());
            if (!r.read_string(std::get<std::string>(arr.back().v))) return false;
        } else if (first == '-' || is_digit(first)) {
            Number num;
            if (!read_number(r, num)) return false;
            switch (num.kind) {
            case Kind::UInt: arr.emplace_back(num.u); break;
            case Kind::Int: arr.emplace_back(num.i); break;
            default: arr.emplace_back(num.d); break;
            }
        } else {
            arr.emplace_back();
            if (!r.read_value(arr.back(), depth + 1)) return false;
        }
    }
    return step == Reader::Step::End;
}

bool read_object(Reader& r, Value& out, int depth) {
    Object& obj = out.v.emplace<Object>();
    Reader::Step step = r.open_object(depth);
    for (; step == Reader::Step::Item; step = r.after_member()) {
        Member& m = obj.emplace_back();
        if (!r.read_key(m.first) || !r.read_value(m.second, depth + 1)) return false;
    }
    return step == Reader::Step::End;
}

}  // namespace

double Value::as_double() const {
    switch (kind()) {
    case Kind::UInt: return static_cast<double>(std::get<std::uint64_t>(v));
    case Kind::Int: return static_cast<double>(std::get<std::int64_t>(v));
    case Kind::Double: return std::get<double>(v);
    default: return std::numeric_limits<double>::quiet_NaN();
    }
}

const Value* Value::find(std::string_view key) const {
    if (!is_object()) return nullptr;
    for (const auto& m : as_object())
        if (m.first == key) return &m.second;
    return nullptr;
}

std::string Error::text() const {
    std::string s = message;
    s += " at line ";
    kit::put_uint(s, line);
    s += " column ";
    kit::put_uint(s, column);
    return s;
}

bool Reader::read_number(Number& out) { return json::read_number(*this, out); }

Reader::Step Reader::read_number_elements(std::vector<double>& out) {
    for (;;) {
        const char c = peek();
        if (at_end() || !(c == '-' || is_digit(c))) return Step::Item;
        Number num;
        if (!json::read_number(*this, num)) return Step::Fault;
        switch (num.kind) {
        case Kind::UInt: out.push_back(static_cast<double>(num.u)); break;
        case Kind::Int: out.push_back(static_cast<double>(num.i)); break;
        default: out.push_back(num.d); break;
        }
        if (next_number_element()) continue;
        if (const Step step = after_element(); step != Step::Item) return step;
    }
}

Reader::Step Reader::skip_number_elements() {
    for (;;) {
        const char c = peek();
        if (at_end() || !(c == '-' || is_digit(c))) return Step::Item;
        if (!skip_number()) return Step::Fault;
        if (next_number_element()) continue;
        if (const Step step = after_element(); step != Step::Item) return step;
    }
}

std::size_t Reader::flat_list_length() const { return count_flat_elements(text_.data(), pos_, text_.size()); }

void Reader::skip_ws_run() {
    const char* p = text_.data();
    std::size_t n = text_.size();
    std::size_t i = pos_;
    for (;;) {
        // The indentation of pretty texts, eight spaces at a time.
        while (n - i >= 8) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            if (w != 0x2020202020202020ULL) break;
            i += 8;
        }
        if (i < n && (p[i] == ' ' || p[i] == '\n' || p[i] == '\r' || p[i] == '\t')) {
            ++i;
            continue;
        }
        break;
    }
    pos_ = i;
}

bool Reader::read_value(Value& out, int depth) {
    skip_ws();
    if (at_end()) return fail(EOF_VALUE);
    switch (text_[pos_]) {
    case '"': return read_string(out.v.emplace<std::string>());
    case '[': return read_array(*this, out, depth);
    case '{': return read_object(*this, out, depth);
    case 't': return read_literal(*this, "true", out, Value(true));
    case 'f': return read_literal(*this, "false", out, Value(false));
    case 'n': return read_literal(*this, "null", out, Value());
    case '-':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9': {
        Number num;
        if (!read_number(num)) return false;
        out = to_value(num);
        return true;
    }
    default: return fail_at("expected value", pos_ + 1);
    }
}

bool Reader::read_string(std::string& out) {
    out.clear();
    return scan_string<true>(out);
}

// The string at the reader, checked as `read_string` checks it; its text is
// appended to `out` only when `Keep` (escapes are decoded into `out` either
// way: they are rare, and decoding is how they are checked).
template <bool Keep>
bool Reader::scan_string(std::string& out) {
    if (at_end()) return fail(EOF_VALUE);
    if (text_[pos_] != '"') return fail_at("expected value", pos_ + 1);
    const char* p = text_.data();
    std::size_t n = text_.size();
    std::size_t i = pos_ + 1;
    std::size_t run = i;  // start of the bytes not yet appended
    for (;;) {
        i = find_string_stop(p, i, n);
        if (i >= n) return fail_at(EOF_STRING, n);
        unsigned char c = static_cast<unsigned char>(p[i]);
        if (c == '"') {
            if constexpr (Keep) out.append(p + run, i - run);
            pos_ = i + 1;
            return true;
        }
        if (c == '\\') {
            if constexpr (Keep) out.append(p + run, i - run);
            i = read_escape(*this, i, out);
            if (i == 0) return false;
            run = i;
            continue;
        }
        if (c < 0x20) return fail_at(CONTROL_CHAR, i + 1);
        // Invalid UTF-8 is refused here, so every text a Value holds is valid.
        // A run of multi-byte characters is checked before scanning on.
        do {
            const std::size_t len = utf8_length_at(p, i, n);
            if (len == 0) return fail_at(INVALID_CODE_POINT, i + 1);
            i += len;
        } while (i < n && static_cast<unsigned char>(p[i]) >= 0x80);
    }
}

bool Reader::skip_value(int depth) {
    std::string escapes;  // what escapes decode to, dropped
    return skip_value(depth, escapes);
}

bool Reader::skip_value(int depth, std::string& scratch) {
    skip_ws();
    if (at_end()) return fail(EOF_VALUE);
    switch (text_[pos_]) {
    case '"': scratch.clear(); return scan_string<false>(scratch);
    case '[': {
        Step step = open_array(depth);
        while (step == Step::Item) {
            // Runs of numbers, the bulk of large lists, in one loop.
            if (const char c = text_[pos_]; c == '-' || is_digit(c)) {
                step = skip_number_elements();
                continue;
            }
            if (!skip_value(depth + 1, scratch)) return false;
            step = after_element();
        }
        return step == Step::End;
    }
    case '{': {
        Step step = open_object(depth);
        for (; step == Step::Item; step = after_member()) {
            if (peek() != '"') return fail_at("key must be a string", pos_ + 1);
            scratch.clear();
            if (!scan_string<false>(scratch)) return false;
            skip_ws();
            if (at_end()) return fail(EOF_OBJECT);
            if (text_[pos_] != ':') return fail_at("expected `:`", pos_ + 1);
            ++pos_;
            if (!skip_value(depth + 1, scratch)) return false;
        }
        return step == Step::End;
    }
    case 't': return skip_literal("true");
    case 'f': return skip_literal("false");
    case 'n': return skip_literal("null");
    case '-':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9': return skip_number();
    default: return fail_at("expected value", pos_ + 1);
    }
}

bool Reader::skip_number() {
    // A well-formed number whose magnitude stays below 10^300 is passed over
    // digit by digit: it reads, so nothing needs computing. Anything else
    // (a malformed number, or one that may lie beyond the range of a double)
    // is read in full, which finds its fault where reading always does.
    const char* p = text_.data();
    const std::size_t n = text_.size();
    std::size_t i = pos_;
    if (p[i] == '-') ++i;
    long long magnitude = 0;  // digits before the point, plus the exponent
    if (i < n && p[i] == '0') {
        ++i;
        if (i < n && is_digit(p[i])) return read_number_in_full();
    } else if (i < n && is_digit(p[i])) {
        const std::size_t from = i;
        while (i < n && is_digit(p[i])) ++i;
        magnitude = static_cast<long long>(i - from);
    } else {
        return read_number_in_full();
    }
    if (i < n && p[i] == '.') {
        ++i;
        if (i >= n || !is_digit(p[i])) return read_number_in_full();
        while (i < n && is_digit(p[i])) ++i;
    }
    if (i < n && (p[i] == 'e' || p[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < n && (p[i] == '+' || p[i] == '-')) negative = p[i++] == '-';
        if (i >= n || !is_digit(p[i])) return read_number_in_full();
        long long exp = 0;
        while (i < n && is_digit(p[i])) exp = std::min(exp * 10 + (p[i++] - '0'), 1000000000LL);
        magnitude += negative ? -exp : exp;
    }
    if (magnitude > 300) return read_number_in_full();
    pos_ = i;
    return true;
}

bool Reader::read_number_in_full() {
    Number num;
    return read_number(num);
}

bool Reader::skip_literal(std::string_view word) {
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (pos_ + k >= text_.size()) return fail_at(EOF_VALUE, text_.size());
        if (text_[pos_ + k] != word[k]) return fail_at("expected ident", pos_ + k + 1);
    }
    pos_ += word.size();
    return true;
}

bool Reader::short_string_follows() const {
    if (at_end() || text_[pos_] != '"') return false;
    const std::size_t from = pos_ + 1;
    const std::size_t end = find_string_stop(text_.data(), from, std::min(text_.size(), from + 16));
    return end < text_.size() && end - from < 16 && text_[end] == '"';
}

bool Reader::read_string_into(std::vector<std::string>& list) {
    if (!at_end() && text_[pos_] == '"') {
        const std::size_t from = pos_ + 1;
        const std::size_t end = find_string_stop(text_.data(), from, text_.size());
        if (end < text_.size() && text_[end] == '"') {
            list.emplace_back(text_.data() + from, end - from);
            pos_ = end + 1;
            return true;
        }
    }
    return read_string(list.emplace_back());
}

Reader::Step Reader::step_fault(const char* message, std::size_t at) {
    fail_at(message, at);
    return Step::Fault;
}

bool Reader::read_key(std::string& key) {
    if (peek() != '"') return fail_at("key must be a string", pos_ + 1);
    if (!read_string(key)) return false;
    skip_ws();
    if (at_end()) return fail(EOF_OBJECT);
    if (text_[pos_] != ':') return fail_at("expected `:`", pos_ + 1);
    ++pos_;
    return true;
}

bool Reader::fail(std::string message) { return fail_at(std::move(message), pos_); }

bool Reader::fail_at(std::string message, std::size_t at) {
    error_.message = std::move(message);
    auto [line, column] = position_of(at);
    error_.line = line;
    error_.column = column;
    return false;
}

std::pair<std::size_t, std::size_t> Reader::position_of(std::size_t offset) const {
    offset = std::min(offset, text_.size());
    const char* p = text_.data();
    std::size_t line = 1 + static_cast<std::size_t>(std::count(p, p + offset, '\n'));
    std::size_t line_start = offset;
    while (line_start > 0 && p[line_start - 1] != '\n') --line_start;
    return {line, offset - line_start};
}

std::optional<Value> parse(std::string_view text, Error* err) {
    Reader r(text);
    Value v;
    bool ok = r.read_value(v, 0);
    if (ok) {
        r.skip_ws();
        if (!r.at_end()) ok = r.fail_at("trailing characters", r.pos() + 1);
    }
    if (!ok) {
        if (err) *err = r.error();
        return std::nullopt;
    }
    return v;
}

}  // namespace tarn::kit::json
