#include "kit/numread.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "kit/decimal_product.h"
#include "kit/int_text.h"
#include "kit/text.h"

namespace tarn::kit {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// For a number text that std::from_chars found out of range: true when its
// magnitude is too large (an overflow), false when it is too small. The
// decimal exponent of the leading non-zero digit decides; the exponent is read
// saturated, so a text with a thousand exponent digits is judged the same way.
bool overflows(std::string_view text) {
    std::size_t i = 0;
    std::int64_t lead = 0;  // decimal exponent of the first non-zero digit
    bool found = false;
    std::int64_t integer_digits = 0;
    while (i < text.size() && is_digit(text[i])) {
        if (found || text[i] != '0') {
            found = true;
            ++integer_digits;
        }
        ++i;
    }
    if (found) {
        lead = integer_digits - 1;
    } else if (i < text.size() && text[i] == '.') {
        ++i;
        std::int64_t zeros = 0;
        while (i < text.size() && text[i] == '0') {
            ++zeros;
            ++i;
        }
        if (i >= text.size() || !is_digit(text[i])) return false;  // all zeros
        lead = -zeros - 1;
    } else {
        return false;  // all zeros
    }
    while (i < text.size() && (is_digit(text[i]) || text[i] == '.')) ++i;
    std::int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        for (; i < text.size() && is_digit(text[i]); ++i) {
            if (exponent < 1000000000) exponent = exponent * 10 + (text[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    return lead + exponent > 0;
}

// The double nearest to m * 2^e (m of exactly `bits` bits, above 53), ties to
// even, where `sticky` tells whether anything nonzero lies below m. The value
// lies well inside the range of normal doubles.
double round_to_double(unsigned __int128 m, int bits, int e, bool sticky) {
    const int drop = bits - 53;
    const unsigned __int128 one = 1;
    std::uint64_t top = static_cast<std::uint64_t>(m >> drop);
    const unsigned __int128 low = m & ((one << drop) - 1);
    const unsigned __int128 half = one << (drop - 1);
    if (low > half || (low == half && (sticky || (top & 1) != 0))) ++top;
    e += drop;
    if (top == std::uint64_t{1} << 53) {
        top >>= 1;
        ++e;
    }
    return normal_double(top, e);
}

int bit_length(unsigned __int128 x) {
    const auto hi = static_cast<std::uint64_t>(x >> 64);
    if (hi != 0) return 128 - __builtin_clzll(hi);
    const auto lo = static_cast<std::uint64_t>(x);
    return lo == 0 ? 0 : 64 - __builtin_clzll(lo);
}

constexpr const std::uint64_t* TENS = POWERS_OF_TEN;

// 1/10^k as a 128-bit integer rounded up: ceil(2^(128 + shift) / 10^k), with
// 2^shift the highest power of two not above 10^k, so it lies in (2^127,
// 2^128). Found by long division in base 2^64.
struct Reciprocal {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    int shift = 0;
};

constexpr Reciprocal reciprocal(std::uint64_t ten) {
    const int shift = 63 - __builtin_clzll(ten);
    const std::uint64_t limbs[3] = {std::uint64_t{1} << shift, 0, 0};
    std::uint64_t quotient[3] = {};
    unsigned __int128 rest = 0;
    for (int i = 0; i < 3; ++i) {
        const unsigned __int128 part = rest << 64 | limbs[i];
        quotient[i] = static_cast<std::uint64_t>(part / ten);
        rest = part % ten;
    }
    unsigned __int128 r = static_cast<unsigned __int128>(quotient[1]) << 64 | quotient[2];
    if (rest != 0) ++r;
    return {static_cast<std::uint64_t>(r >> 64), static_cast<std::uint64_t>(r), shift};
}

constexpr auto RECIPROCALS = [] {
    std::array<Reciprocal, 20> out{};
    for (std::size_t k = 1; k < out.size(); ++k) out[k] = reciprocal(TENS[k]);
    return out;
}();

// digits / 10^k (digits above zero, k in [1, 19]) when the nearest
// double is sure from the product of the digits, shifted to 64 bits, by the
// reciprocal: that product over 2^128 exceeds the true quotient (times 2^(shift
// + lead)) by less than 2^-64, so only a quotient whose bits below the 53
// kept are one half to within 2^-64 is unsure (false).
bool divide_by_reciprocal(std::uint64_t digits, int k, double& out) {
    const Reciprocal& r = RECIPROCALS[static_cast<std::size_t>(k)];
    const int lead = __builtin_clzll(digits);
    const std::uint64_t w = digits << lead;
    const unsigned __int128 low = static_cast<unsigned __int128>(w) * r.low;
    const unsigned __int128 upper = static_cast<unsigned __int128>(w) * r.high + (low >> 64);
    const auto high = static_cast<std::uint64_t>(upper >> 64);  // bits 128 to 191 of the product
    const auto middle = static_cast<std::uint64_t>(upper);      // bits 64 to 127
    const int drop = 64 - __builtin_clzll(high) - 53;            // 10 or 11
    const std::uint64_t half = std::uint64_t{1} << (drop - 1);
    const std::uint64_t below = high & ((std::uint64_t{1} << drop) - 1);
    if (below == half && middle == 0) return false;
    std::uint64_t top = high >> drop;
    if (below >= half) ++top;  // at one half, the bits further down make it more
    int e = drop - r.shift - lead;
    if (top == std::uint64_t{1} << 53) {
        top >>= 1;
        ++e;
    }
    out = normal_double(top, e);
    return true;
}

// The double nearest to digits * 10^exponent (ties to even) for up to 19
// significant digits and a decimal exponent within [-19, 19]: the one
// reading std::from_chars gives. The digits over a power of ten go by the
// reciprocal, and where that is unsure, by the exact quotient to 63 or 64
// bits and its remainder. Digits that fit 53 bits times a power of ten (exact
// in a double up to 10^22) are one multiplication of exact doubles, which
// rounds once; larger ones make an exact 128-bit product, rounded here.
double scale_exactly(std::uint64_t digits, int exponent) {
    static constexpr double POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                        1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
    if (digits == 0) return 0.0;
    if (exponent < 0) {
        // Digits below 2^53 over a power of ten up to 10^19: both exact
        // doubles, so their quotient is rounded once, to the nearest double.
        if (digits < (std::uint64_t{1} << 53)) return static_cast<double>(digits) / POWERS[-exponent];
        double out = 0;
        if (divide_by_reciprocal(digits, -exponent, out)) return out;
        const std::uint64_t ten = TENS[-exponent];
        const int shift = 63 + bit_length(ten) - bit_length(digits);
        const unsigned __int128 scaled = static_cast<unsigned __int128>(digits) << shift;
        const auto quotient = static_cast<std::uint64_t>(scaled / ten);
        const bool sticky = scaled - static_cast<unsigned __int128>(quotient) * ten != 0;
        return round_to_double(quotient, bit_length(quotient), -shift, sticky);
    }
    if (digits < (std::uint64_t{1} << 53)) return static_cast<double>(digits) * POWERS[exponent];
    const unsigned __int128 product = static_cast<unsigned __int128>(digits) * TENS[exponent];
    return round_to_double(product, bit_length(product), 0, false);
}

// How many of the eight bytes of `w` (the first the lowest) are digits before
// the first byte that is not one. (A byte is a digit when taking '0' from it
// leaves its top bit clear, and so does adding 0x46, which reaches 0x80 from
// ':' on; a byte that fails either may disturb the bytes above it, but not
// the ones below, so the lowest flag is exact.)
[[gnu::always_inline]] inline int leading_digits(std::uint64_t w) {
    const std::uint64_t flags = ((w + 0x4646464646464646ULL) | (w - 0x3030303030303030ULL)) & 0x8080808080808080ULL;
    return flags == 0 ? 8 : __builtin_ctzll(flags) / 8;
}

// The value of eight digit bytes (the first the lowest): each even byte
// becomes the pair 10 d(i) + d(i+1), and the four pairs are weighted 10^6,
// 10^4, 10^2 and 1 by two multiplications whose high halves add up.
[[gnu::always_inline]] inline std::uint64_t eight_digits(std::uint64_t w) {
    w -= 0x3030303030303030ULL;
    w = w * 10 + (w >> 8);
    constexpr std::uint64_t PAIRS = 0x000000FF000000FFULL;
    const std::uint64_t first = (w & PAIRS) * (100 + (1000000ULL << 32));
    const std::uint64_t second = ((w >> 16) & PAIRS) * (1 + (10000ULL << 32));
    return (first + second) >> 32;
}

// Reads the digits at p (of a text that starts at `begin`) into `digits`,
// eight bytes at a time: a run of k < 8 digits is moved to the top of its
// word over '0' bytes, which add nothing. Near the end of a text of eight
// bytes or more, the last eight bytes are read and the ones before p shifted
// out; four to seven bytes left of a shorter text are read as two words of
// four. The position after the digits. Past 19 digits the value wraps, and is
// not used.
[[gnu::always_inline]] inline const char* read_digits(const char* p, const char* begin, const char* end,
                                                      std::uint64_t& digits) {
    for (;;) {
        std::uint64_t w = 0;
        if (end - p >= 8) {
            std::memcpy(&w, p, 8);
        } else if (p < end && end - begin >= 8) {
            std::memcpy(&w, end - 8, 8);
            w >>= 8 * (8 - (end - p));  // the bytes past the end come in as zeros, no digits
        } else if (end - p >= 4) {
            // A short text (an integer of four to seven digits, most often):
            // its first and last four bytes, overlapping, no digits after.
            std::uint32_t head = 0, tail = 0;
            std::memcpy(&head, p, 4);
            std::memcpy(&tail, end - 4, 4);
            w = head | static_cast<std::uint64_t>(tail) << (8 * (end - p - 4));
        } else {
            break;
        }
        const int k = leading_digits(w);
        if (k == 0) return p;
        if (k < 8) w = w << (8 * (8 - k)) | 0x3030303030303030ULL >> (8 * k);
        digits = digits * TENS[k] + eight_digits(w);
        p += k;
        if (k < 8) return p;
    }
    for (unsigned d = 0; p < end && (d = static_cast<unsigned>(*p - '0')) < 10; ++p) digits = digits * 10 + d;
    return p;
}

// Bytes [0, r) of a word.
constexpr std::array<std::uint64_t, 9> LOW_BYTES = [] {
    std::array<std::uint64_t, 9> out{};
    for (std::size_t r = 1; r < 9; ++r) out[r] = r == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * r)) - 1;
    return out;
}();

// Whether all eight bytes of `w` are digits (no byte then borrows or carries).
[[gnu::always_inline]] inline bool all_digits(std::uint64_t w) {
    return (((w + 0x4646464646464646ULL) | (w - 0x3030303030303030ULL)) & 0x8080808080808080ULL) == 0;
}

// The value of the bytes [p, end) when they are 1 to 24 digits and the text
// holds eight bytes or more before `end`, else false. The words are read at
// fixed places for each of three ranges of lengths, the last one ending at
// `end` with the bytes it shares with the one before it (or that come before
// p) read as '0': a fraction's length, which varies from number to number
// of a column, asks for no branch of its own within a range.
[[gnu::always_inline]] inline bool digits_to_end(const char* p, const char* end, std::uint64_t& value) {
    const auto n = static_cast<std::size_t>(end - p);
    std::uint64_t last = 0;
    std::memcpy(&last, end - 8, 8);
    const std::size_t shared = (8 - n % 8) % 8;  // bytes of `last` read by another word, or before p
    const std::uint64_t zeros = 0x3030303030303030ULL & LOW_BYTES[shared];
    last = (last & ~LOW_BYTES[shared]) | zeros;
    if (n <= 8) {
        if (!all_digits(last)) return false;
        value = eight_digits(last);
        return true;
    }
    std::uint64_t a = 0;
    std::memcpy(&a, p, 8);
    if (n <= 16) {
        if (!all_digits(a) || !all_digits(last)) return false;
        value = eight_digits(a) * TENS[n - 8] + eight_digits(last);
        return true;
    }
    std::uint64_t b = 0;
    std::memcpy(&b, p + 8, 8);
    if (!all_digits(a) || !all_digits(b) || !all_digits(last)) return false;
    value = (eight_digits(a) * 100000000 + eight_digits(b)) * TENS[n - 16] + eight_digits(last);
    return true;
}

// The nearest double to digits * 10^exponent (up to 19 digits) when the
// answer is zero or a normal double, or the exponent lies within [-19, 19];
// false otherwise, for the general road.
bool scale_to_nearest(std::uint64_t digits, int exponent, double& out) {
    if (digits == 0) {
        out = 0.0;
        return true;
    }
    // Digits that fit 53 bits times or over a power of ten up to 10^22: both
    // exact doubles, so one operation rounds once, to the nearest double.
    static constexpr double POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (digits < (std::uint64_t{1} << 53) && exponent >= -22 && exponent <= 22) {
        out = exponent < 0 ? static_cast<double>(digits) / POWERS[-exponent]
                           : static_cast<double>(digits) * POWERS[exponent];
        return true;
    }
    if (scale_by_product(digits, exponent, out)) return true;
    if (exponent < -19 || exponent > 19) return false;
    out = scale_exactly(digits, exponent);
    return true;
}

// A plain decimal that is the whole of `text` (digits with at most one point,
// at least one digit, an optional exponent of at most four digits) holding no
// more than 19 significant digits: its nearest double, when the answer is a
// normal double or zero, or the decimal exponent lies within [-19, 19].
// Anything else answers false, for the general road.
bool read_plain_decimal(std::string_view text, double& out) {
    const char* p = text.data();
    const char* const end = p + text.size();
    std::uint64_t digits = 0;
    while (p < end && *p == '0') ++p;  // leading zeros
    const char* const first = p;       // the first significant digit, if any
    p = read_digits(p, text.data(), end, digits);
    std::ptrdiff_t significant = p - first;
    bool any = p > text.data();
    int exponent = 0;  // minus the digits after the point, then plus the exponent written
    if (p < end && *p == '.') {
        const char* const fraction = ++p;
        if (digits == 0)
            while (p < end && *p == '0') ++p;  // zeros before the first significant digit
        const char* const from = p;
        p = read_digits(p, text.data(), end, digits);
        significant += p - from;
        exponent = -static_cast<int>(p - fraction);
        any = any || p > fraction;
    }
    if (!any || significant > 19) return false;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negative = false;
        if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
        if (p == end || end - p > 4) return false;
        int e = 0;
        for (unsigned d = 0; p < end && (d = static_cast<unsigned>(*p - '0')) < 10; ++p)
            e = e * 10 + static_cast<int>(d);
        exponent += negative ? -e : e;
    }
    if (p != end) return false;
    return scale_to_nearest(digits, exponent, out);
}

// The texts most columns of numbers hold: digits, a point and the rest
// digits to the end, or digits alone, 19 digits at most in all (leading
// zeros counted). The same answers as read_plain_decimal, with fewer
// branches that depend on the number: no loop over the leading zeros, the
// fraction read by digits_to_end.
bool read_usual_decimal(std::string_view text, double& out) {
    const char* p = text.data();
    const char* const end = p + text.size();
    std::uint64_t digits = 0;
    p = read_digits(p, text.data(), end, digits);
    const auto whole = static_cast<std::size_t>(p - text.data());
    if (p == end) return whole != 0 && whole <= 19 && scale_to_nearest(digits, 0, out);
    if (*p != '.') return false;
    ++p;
    const auto left = static_cast<std::size_t>(end - p);
    std::uint64_t tail = 0;
    if (left == 0 || whole + left > 19 || text.size() < 8 || !digits_to_end(p, end, tail)) return false;
    return scale_to_nearest(digits * TENS[left] + tail, -static_cast<int>(left), out);
}

// The exact reading of a text after its sign (for every text the quick road
// leaves).
[[gnu::noinline, gnu::cold]] bool read_generally(std::string_view text, double& value) {
    const char* const end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (ptr != end) return false;
    if (ec == std::errc::result_out_of_range) {
        value = overflows(text) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc()) {
        return false;
    }
    // from_chars also takes "nan(chars)"; only the bare word is a number here.
    return !std::isnan(value) || ascii_lower(text) == "nan";
}

bool read_unsigned_exactly(std::string_view text, double& value) {
    return read_usual_decimal(text, value) || read_plain_decimal(text, value) || read_generally(text, value);
}

}  // namespace

bool read_decimal(std::string_view text, double& out) {
    if (text.empty()) return false;
    const char sign = text.front();
    const bool negative = sign == '-';
    // Signs come at random in a column: the sign is taken off by arithmetic,
    // which the compiler is kept from turning back into a branch.
    std::size_t skip = negative || sign == '+' ? 1 : 0;
    asm("" : "+r"(skip));
    text.remove_prefix(skip);
    // std::from_chars takes a leading "-" itself but no "+"; after the one
    // sign read above, no second sign may follow.
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    double value = 0;
    if (!read_unsigned_exactly(text, value)) return false;
    out = std::bit_cast<double>(std::bit_cast<std::uint64_t>(value) ^ (std::uint64_t{negative} << 63));
    return true;
}

#if defined(__x86_64__)
namespace {

// Thirty-two bytes of one value, for the wide reader's constants.
struct alignas(32) Lanes {
    std::uint8_t byte[32];
};
constexpr Lanes lanes_of(std::uint8_t v) {
    Lanes out{};
    for (auto& b : out.byte) b = v;
    return out;
}
constexpr Lanes POINTS = lanes_of('.');
constexpr Lanes ZEROS = lanes_of('0');
constexpr Lanes PAST_NINE = lanes_of(0x76);  // added with saturation, sets the top bit of any byte above 9
// 32 bytes 0xFF, then 32 bytes 0: the 32 from 32 - k on mark lanes [0, k).
alignas(64) constexpr std::uint8_t LOW_MARKS[64] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

__attribute__((target("avx2"))) inline __m256i lanes_below(int k) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(LOW_MARKS + 32 - k));
}
__attribute__((target("avx2"))) inline __m256i load(const Lanes& l) {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(l.byte));
}

}  // namespace

// The usual forms read from the 33 bytes that end at `end` (all readable; the
// text starts at p): an optional sign, then 1 to 19 digits with at most one
// point among them. The last 32 bytes are lanes 0 to 31, the text
// right-aligned; the point is taken out by moving the lanes before it one
// place up (from the load one byte earlier), the lanes before the digits read
// as '0', and the 24 lanes from 8 on are summed to three groups of eight
// digits by widening multiply-adds. The scale is always the product by the
// power of five, which settles the nearest double for all but a few texts:
// those, and every other form, answer false for the usual road.
__attribute__((target("avx2,bmi"))) bool read_usual_wide(const char* p, const char* end, double& out) {
    const bool negative = *p == '-';
    p += negative || *p == '+' ? 1 : 0;
    const auto length = static_cast<std::size_t>(end - p);
    if (length - 1 > 19) return false;  // 1 to 20 bytes after the sign
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(end - 32));
    const __m256i earlier = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(end - 33));
    const std::uint32_t text_lanes = ~std::uint32_t{0} << (32 - length);
    const std::uint32_t points =
        static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, load(POINTS)))) & text_lanes;
    if ((points & (points - 1)) != 0) return false;  // two points
    const int digit_count = static_cast<int>(length) - (points != 0 ? 1 : 0);
    if (digit_count == 0 || digit_count > 19) return false;
    const int point = points != 0 ? static_cast<int>(_tzcnt_u32(points)) : -1;
    const __m256i moved = _mm256_blendv_epi8(bytes, earlier, lanes_below(point + 1));
    const __m256i zero = load(ZEROS);
    const __m256i digits = _mm256_sub_epi8(_mm256_blendv_epi8(moved, zero, lanes_below(32 - digit_count)), zero);
    if (_mm256_movemask_epi8(_mm256_adds_epu8(digits, load(PAST_NINE))) != 0) return false;
    const __m256i pairs = _mm256_maddubs_epi16(digits, _mm256_set1_epi16(0x010A));    // 10 a + b
    const __m256i fours = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00010064));    // 100 a + b
    const __m256i packed = _mm256_packus_epi32(fours, fours);                          // each half's four, twice
    const __m256i eights = _mm256_madd_epi16(packed, _mm256_set1_epi32(0x00012710));  // 10000 a + b
    // Lanes 8-15 are group 1, 16-23 group 4, 24-31 group 5; lanes 0-7 hold
    // no digit (19 at most).
    const std::uint64_t high = static_cast<std::uint32_t>(_mm256_extract_epi32(eights, 1));
    const std::uint64_t middle = static_cast<std::uint32_t>(_mm256_extract_epi32(eights, 4));
    const std::uint64_t low = static_cast<std::uint32_t>(_mm256_extract_epi32(eights, 5));
    const std::uint64_t value = (high * 100000000 + middle) * 100000000 + low;
    // An integer that fits 53 bits is its double; any other number is
    // scaled by the product (quicker than a division, even where the
    // division would be exact).
    double magnitude = static_cast<double>(value);
    if ((point >= 0 || value >= std::uint64_t{1} << 53) && value != 0 &&
        !scale_by_product(value, point < 0 ? 0 : point - 31, magnitude))
        return false;
    out = std::bit_cast<double>(std::bit_cast<std::uint64_t>(magnitude) ^ (std::uint64_t{negative} << 63));
    return true;
}

const bool WIDE_DECIMALS = [] {
    __builtin_cpu_init();  // the features are read here: this may run before the constructor that reads them
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi");
}();
#else
const bool WIDE_DECIMALS = false;

bool read_usual_wide(const char*, const char*, double&) { return false; }
#endif

std::optional<double> read_decimal(std::string_view text) {
    double value = 0;
    if (!read_decimal(text, value)) return std::nullopt;
    return value;
}

}  // namespace tarn::kit

