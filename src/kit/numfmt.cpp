// Number-to-text forms. Every page writer goes through these so that the same
// value always reads the same on every page.
#include "kit/numfmt.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#include "kit/int_text.h"
#include "kit/shortest_digits.h"

namespace tarn::kit {

namespace {

// `out.append(first, last)` with a pointer pair goes through the general
// replace path of std::string; the (pointer, length) form is the plain append.
void append_until(std::string& out, const char* first, const char* last) {
    out.append(first, static_cast<std::size_t>(last - first));
}

// The decimal digits of `u` at `p`; returns the end. Two digits per step
// (DIGIT_PAIRS is in kit/int_text.h).
char* put_decimal_digits(char* p, std::uint64_t u) {
    constexpr const char* PAIRS = DIGIT_PAIRS;
    char tmp[20];
    char* t = tmp + sizeof tmp;
    while (u >= 100) {
        const std::uint64_t pair = u % 100;
        u /= 100;
        t -= 2;
        std::memcpy(t, PAIRS + 2 * pair, 2);
    }
    if (u >= 10) {
        t -= 2;
        std::memcpy(t, PAIRS + 2 * u, 2);
    } else {
        *--t = static_cast<char>('0' + u);
    }
    const auto len = static_cast<std::size_t>(tmp + sizeof tmp - t);
    std::memcpy(p, t, len);
    return p + len;
}

// The shortest round-trip digits of a finite double other than zero, from the
// kit's digit search, or from std::to_chars' scientific form for the values
// the search leaves to it (the same digits).
DecimalDigits digits_of(double v) {
    DecimalDigits g;
    if (shortest_decimal_digits(std::fabs(v), g)) return g;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    const char* p = buf;
    const char* end = res.ptr;
    while (p < end && *p != 'e') {
        if (*p != '.') {
            g.digits = g.digits * 10 + static_cast<std::uint64_t>(*p - '0');
            ++g.count;
        }
        ++p;
    }
    if (p < end) ++p;  // 'e'
    std::from_chars(p + (p < end && *p == '+' ? 1 : 0), end, g.exp10);
    return g;
}

// Room for any positional text of a double: 309 integer digits, or "0.", 323
// zeros and 17 digits, with a sign and ".0".
constexpr std::size_t POSITIONAL_ROOM = 352;

// The `count` lowest decimal digits of `d` (leading zeros included) at `p`,
// from the right: eight at a time in 32 bits, then pairs.
void put_digits_of_width(char* p, std::uint64_t d, int count) {
    char* q = p + count;
    while (count > 8) {
        const std::uint64_t high = d / 100000000;
        auto eight = static_cast<std::uint32_t>(d - high * 100000000);
        const std::uint32_t upper = eight / 10000, lower = eight % 10000;
        std::memcpy(q - 8, DIGIT_PAIRS + 2 * (upper / 100), 2);
        std::memcpy(q - 6, DIGIT_PAIRS + 2 * (upper % 100), 2);
        std::memcpy(q - 4, DIGIT_PAIRS + 2 * (lower / 100), 2);
        std::memcpy(q - 2, DIGIT_PAIRS + 2 * (lower % 100), 2);
        q -= 8;
        count -= 8;
        d = high;
    }
    auto v = static_cast<std::uint32_t>(d);
    for (; count >= 2; count -= 2) {
        q -= 2;
        std::memcpy(q, DIGIT_PAIRS + 2 * (v % 100), 2);
        v /= 100;
    }
    if (count > 0) *--q = static_cast<char>('0' + v % 10);
}

// Eight decimal digits of x < 10^8, leading zeros included, as the bytes of
// a word, first digit in the lowest byte: the halves, quarters and digits
// are split in parallel lanes by multiplications, each lane small enough
// that nothing carries into the next.
inline std::uint64_t eight_digit_word(std::uint32_t x) {
    const std::uint64_t halves = x / 10000 | static_cast<std::uint64_t>(x % 10000) << 32;
    // Per 32-bit lane y < 10^4: floor(y * 10486 / 2^20) is y / 100.
    const std::uint64_t hundreds = (halves * 10486 >> 20) & 0x0000007F0000007FULL;
    const std::uint64_t pairs = hundreds | (halves - hundreds * 100) << 16;
    // Per 16-bit lane z < 100: floor(z * 103 / 2^10) is z / 10.
    const std::uint64_t tens = (pairs * 103 >> 10) & 0x000F000F000F000FULL;
    const std::uint64_t digits = tens | (pairs - tens * 10) << 8;
    return digits + 0x3030303030303030ULL;
}

// The `count` (1 to 20) lowest decimal digits of `d` at `p`, the same as
// `put_digits_of_width`, eight at a time in whole words from eight digits
// on. Each word is stored whole; the first, shifted past its leading zeros,
// has its extra bytes overwritten by the next, so nothing is written after
// the digits. From nine digits on the stores are the same three whatever the
// count, their words and places picked without a branch: the digits of a
// measured double are 16 or 17 about as often, which no branch predicts.
void put_digits_by_words(char* p, std::uint64_t d, int count) {
    auto store = [](char* at, std::uint64_t word) { std::memcpy(at, &word, 8); };
    if (count < 8) {
        put_digits_of_width(p, d, count);
        return;
    }
    if (count == 8) {
        store(p, eight_digit_word(static_cast<std::uint32_t>(d)));
        return;
    }
    const std::uint64_t high = d / 100000000;
    const auto low = static_cast<std::uint32_t>(d - high * 100000000);
    const std::uint64_t top = high / 100000000;
    const std::uint64_t middle = eight_digit_word(static_cast<std::uint32_t>(high - top * 100000000));
    const bool three = count > 16;
    // The shifts past the leading zeros, each used only for its own counts
    // (17 to 20 for the top word, 9 to 16 for the middle one).
    const std::uint64_t top_word = eight_digit_word(static_cast<std::uint32_t>(top)) >> (8 * ((24 - count) & 7));
    const std::uint64_t middle_first = middle >> (8 * ((16 - count) & 7));
    store(p, three ? top_word : middle_first);
    store(three ? p + count - 16 : p, three ? middle : middle_first);
    store(p + count - 8, eight_digit_word(low));
}

// The `count` digits of `d` at `p` with a point after the first `whole` of
// them (0 < whole < count); returns the end. The digits are written one place
// to the right and the whole ones moved back over it: splitting `d` at the
// point would take a division by a power of ten known only at run time, which
// costs more than the digits themselves.
char* put_digits_with_point(char* p, std::uint64_t d, int count, int whole) {
    put_digits_by_words(p + 1, d, count);
    for (int i = 0; i < whole; ++i) p[i] = p[i + 1];
    p[whole] = '.';
    return p + count + 1;
}

// The zeros after "0." at `p`; returns the end. Short runs in one 16-byte
// store, for which `p` must have room.
char* put_leading_zeros(char* p, std::size_t count) {
    if (count <= 16) {
        std::memcpy(p, "0000000000000000", 16);
    } else {
        std::memset(p, '0', count);
    }
    return p + count;
}

// Positional digits without sign at `p`, which has room for the text, and
// for "0." and 16 zeros; `keep_point_zero` adds ".0" to whole numbers. Returns the end.
char* write_positional(char* p, const DecimalDigits& g, bool keep_point_zero) {
    if (g.exp10 < 0) {
        std::memcpy(p, "0.", 2);
        p = put_leading_zeros(p + 2, static_cast<std::size_t>(-g.exp10 - 1));
        put_digits_by_words(p, g.digits, g.count);
        return p + g.count;
    }
    const int int_len = g.exp10 + 1;
    if (g.count <= int_len) {
        put_digits_by_words(p, g.digits, g.count);
        const auto zeros = static_cast<std::size_t>(int_len - g.count);
        std::memset(p + g.count, '0', zeros);
        p += g.count + zeros;
        if (keep_point_zero) {
            std::memcpy(p, ".0", 2);
            p += 2;
        }
        return p;
    }
    return put_digits_with_point(p, g.digits, g.count, int_len);
}

// The positional text of a number with a point, at `p`: "0.", zeros and
// the digits below one (exp10 from -16 to -1), the digits with a point among
// them above (a fraction left: count above exp10 + 1). Below one the text is
// the digits after `-exp10` zeros with a point after the first zero, so both
// are written alike, the places picked without a branch (measured values lie
// on either side of one about as often). Room for 18 bytes and the text.
char* write_point_form(char* p, const DecimalDigits& g) {
    const bool below_one = g.exp10 < 0;
    const int zeros = below_one ? -g.exp10 : 0;
    const int whole = below_one ? 1 : g.exp10 + 1;
    std::memcpy(p + 1, "0000000000000000", 16);
    put_digits_by_words(p + 1 + zeros, g.digits, g.count);
    for (int i = 0; i < whole; ++i) p[i] = p[i + 1];
    p[whole] = '.';
    return p + zeros + g.count + 1;
}

// The exponent form at `p`: one digit, the others after a point, "e", the
// exponent's sign ("+" only when `plus_sign`) and its digits. Returns the end.
char* write_exponent_form(char* p, const DecimalDigits& g, bool plus_sign) {
    if (g.count > 1) {
        p = put_digits_with_point(p, g.digits, g.count, 1);
    } else {
        *p++ = static_cast<char>('0' + g.digits);
    }
    *p++ = 'e';
    if (g.exp10 < 0) {
        *p++ = '-';
    } else if (plus_sign) {
        *p++ = '+';
    }
    const auto e = static_cast<std::uint64_t>(std::abs(g.exp10));
    const int width = e >= 100 ? 3 : e >= 10 ? 2 : 1;
    put_digits_of_width(p, e, width);
    return p + width;
}

// Most numbers that reach a page were typed or rounded to a few decimals
// (12.5, 0.25, 1234.567). Their shortest text is found without the general
// digit search, from the one decimal m / 10^d with d = SHORT_DECIMALS (or
// fewer for large values, so that v * 10^d stays below 2^49) that lies close
// enough to v:
// - m is v * 10^d rounded to an integer: below 2^49 the rounding interval of v
//   and the product's own rounding are both far narrower than a quarter, so
//   that is the only candidate, and adding a half and truncating finds it.
// - It reads back as v exactly when m / 10^d == v: m and 10^d are exact
//   doubles, so the division is the correctly rounded value of the decimal,
//   which is what reading its text gives.
// - Shortest: every decimal of v with at most d decimals is this same number,
//   and one with more decimals has more significant digits; so dropping the
//   trailing zeros of m (and as many decimals) gives the digits the general
//   search finds, written the same way (an integer part, then the decimals).
// Answers the text (in `buf`), or the empty view when v has no such decimal,
// is zero (whose sign the general path keeps) or is too large.
constexpr int SHORT_DECIMALS = 4;
constexpr double POW10[SHORT_DECIMALS + 1] = {1.0, 10.0, 100.0, 1000.0, 10000.0};

std::string_view short_decimal(char* buf, double v) {
    const double magnitude = std::fabs(v);
    if (magnitude == 0.0 || !(magnitude < 0x1p49)) return {};
    int d = SHORT_DECIMALS;
    while (!(magnitude * POW10[d] < 0x1p49)) --d;
    // Signed conversions: single instructions, and exact below 2^49.
    const double t = magnitude * POW10[d];
    auto m = static_cast<std::int64_t>(t + 0.5);
    // m / 10^d can only round to v when t lies within m * 2^-52 of m (each
    // of the two roundings between them moves it by at most m * 2^-53), and
    // t * 2^-51 exceeds that. The difference is exact (t is near m), so this
    // turns away most values of many digits before the division, which costs
    // more than the rest of the test; a value turned away goes to the general
    // search, which writes the same text.
    if (std::fabs(t - static_cast<double>(m)) > t * 0x1p-51) return {};
    if (static_cast<double>(m) / POW10[d] != magnitude) return {};
    static_assert(SHORT_DECIMALS == 4);
    // The whole part and the four decimals, by constant divisors (which the
    // compiler turns into multiplications); then the decimals' trailing zeros
    // are dropped.
    const auto um = static_cast<std::uint64_t>(m) * static_cast<std::uint64_t>(POW10[SHORT_DECIMALS - d]);
    const std::uint64_t whole = um / 10000;
    const auto decimals = static_cast<unsigned>(um % 10000);
    // The sign without a branch: measured values take either about as often.
    char* p = buf;
    *p = '-';
    p += v < 0 ? 1 : 0;
    p = put_decimal_digits(p, whole);
    if (decimals != 0) {
        *p = '.';
        std::memcpy(p + 1, DIGIT_PAIRS + 2 * (decimals / 100), 2);
        std::memcpy(p + 3, DIGIT_PAIRS + 2 * (decimals % 100), 2);
        int kept = 4;
        while (p[kept] == '0') --kept;
        p += 1 + kept;
    }
    return {buf, static_cast<std::size_t>(p - buf)};
}

// The bytes `write_positional` writes for `g`, without ".0".
std::size_t positional_length(const DecimalDigits& g) {
    if (g.exp10 < 0) return static_cast<std::size_t>(1 - g.exp10 + g.count);
    const int int_len = g.exp10 + 1;
    return static_cast<std::size_t>(g.count <= int_len ? int_len : g.count + 1);
}

// `put_shortest`'s text at `dest`, which has room for `room` bytes; nullptr
// when it needs more.
char* write_shortest_within(char* dest, double v, std::size_t room) {
    if (!std::isfinite(v)) {
        *dest = '0';
        return dest + 1;
    }
    if (v == 0.0) {
        if (std::signbit(v)) *dest++ = '-';
        *dest = '0';
        return dest + 1;
    }
    if (std::string_view text = short_decimal(dest, v); !text.empty()) return dest + text.size();
    const DecimalDigits g = digits_of(v);
    const bool negative = v < 0;
    if (positional_length(g) + (negative ? 1 : 0) > room) return nullptr;
    if (negative) *dest++ = '-';
    return write_positional(dest, g, false);
}

// The JSON float form at `dest` (room for JSON_FLOAT_ROOM bytes); `plus_sign`
// writes "e+16" instead of "e16". Returns the end.
char* write_json_float_form(char* dest, double v, bool plus_sign) {
    if (!std::isfinite(v)) {
        std::memcpy(dest, "null", 4);
        return dest + 4;
    }
    if (v == 0.0) {
        if (std::signbit(v)) *dest++ = '-';
        std::memcpy(dest, "0.0", 3);
        return dest + 3;
    }
    static_assert(JSON_FLOAT_ROOM >= SHORTEST_ROOM);
    if (std::string_view text = short_decimal(dest, v); !text.empty()) {
        char* p = dest + text.size();
        bool point = false;  // a short text: a plain loop beats a call
        for (const char c : text) point = point || c == '.';
        if (!point) {  // whole numbers keep ".0"
            std::memcpy(p, ".0", 2);
            p += 2;
        }
        return p;
    }
    // Positional from 10^-5 to below 10^16: at most a sign, 16 whole digits
    // and ".0", or "0.0000" and 17 digits; the exponent form is shorter.
    const DecimalDigits g = digits_of(v);
    *dest = '-';
    dest += v < 0 ? 1 : 0;
    if (g.exp10 >= -5 && g.exp10 < g.count - 1) return write_point_form(dest, g);
    if (g.exp10 >= -5 && g.exp10 <= 15) return write_positional(dest, g, true);
    return write_exponent_form(dest, g, plus_sign);
}

void put_json_float_form(std::string& out, double v, bool plus_sign) {
    char buf[JSON_FLOAT_ROOM];
    append_until(out, buf, write_json_float_form(buf, v, plus_sign));
}

}  // namespace

std::int32_t sat_i32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

std::int64_t sat_i64(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

std::uint32_t sat_u32(double v) {
    if (!(v > -1.0)) return 0;  // NaN, and everything that truncates below zero
    if (v >= 4294967295.0) return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(v);
}

std::uint64_t sat_u64(double v) {
    if (!(v > -1.0)) return 0;
    if (v >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(v);
}

std::uint8_t sat_u8(double v) {
    if (!(v > -1.0)) return 0;
    if (v >= 255.0) return 255;
    return static_cast<std::uint8_t>(v);
}

void put_int(std::string& out, std::int64_t v) {
    char buf[INT_BYTES];
    append_until(out, buf, write_int(buf, v));
}

void put_uint(std::string& out, std::uint64_t v) {
    char buf[INT_BYTES];
    append_until(out, buf, write_uint(buf, v));
}

void put_i(std::string& out, double v) { put_int(out, sat_i32(v)); }

std::string fmt_i(double v) {
    std::string s;
    put_i(s, v);
    return s;
}

namespace {
// Two digits from the table above.
char* put_pair(char* at, unsigned two_digits) {
    std::memcpy(at, DIGIT_PAIRS + 2 * two_digits, 2);
    return at + 2;
}
}  // namespace

char* write_f2(char* at, double v) {
    // The sum is one double operation (no contraction), so halves round the
    // way the page readers expect: 0.125 -> 0.13, 2.675 -> 2.68, 1.005 -> 1.00.
    double scaled = std::fabs(v) * 100.0 + 0.5;
    if (v < 0) *at++ = '-';
    std::uint64_t k;
    if (scaled < 4294967296.0) {
        // Page coordinates: whole parts below 10,000 written digit pair by
        // digit pair, without a division loop (half the time of a page of
        // coordinates goes here).
        const auto k32 = static_cast<std::uint32_t>(scaled);
        const std::uint32_t whole = k32 / 100;
        if (whole < 10) {
            *at++ = static_cast<char>('0' + whole);
        } else if (whole < 100) {
            at = put_pair(at, whole);
        } else if (whole < 1000) {
            *at++ = static_cast<char>('0' + whole / 100);
            at = put_pair(at, whole % 100);
        } else if (whole < 10000) {
            at = put_pair(put_pair(at, whole / 100), whole % 100);
        } else {
            at = std::to_chars(at, at + 20, whole).ptr;
        }
        k = k32;
    } else {
        k = sat_u64(scaled);  // NaN gives 0, beyond the range the largest value
        at = std::to_chars(at, at + 20, k / 100).ptr;
    }
    *at++ = '.';
    return put_pair(at, static_cast<unsigned>(k % 100));
}

void put_f2(std::string& out, double v) {
    // Written into a local buffer and appended once: pages hold one of these
    // per mark.
    char buf[F2_BYTES];
    append_until(out, buf, write_f2(buf, v));
}

std::string fmt_f2(double v) {
    std::string s;
    put_f2(s, v);
    return s;
}

namespace {
// NaN and the infinities by name; true when `v` was one of them.
bool put_non_finite(std::string& out, double v) {
    if (std::isnan(v)) {
        out += "NaN";
        return true;
    }
    if (std::isinf(v)) {
        out += v < 0 ? "-inf" : "inf";
        return true;
    }
    return false;
}

}  // namespace

namespace {

// The fixed form of `v` with at most four decimals, without the exact digit
// generation, when that gives the same text: t = |v| * 10^places is computed
// in floating point, off the exact product by at most half a unit in its last
// place (below 2^-14 for t below 2^40). Unless t lies within 2^-12 of a
// half-way point, the exact product rounds to the same integer as t does
// (near a whole number both round to it), so the digits of that integer are
// the correctly rounded text. Near half-way points, where ties go to the even
// digit, and for larger values the caller takes the exact path. Null when it
// did not write.
constexpr double FIXED_SCALE[5] = {1.0, 10.0, 100.0, 1000.0, 10000.0};

char* write_fixed_fast(char* p, double v, int places) {
    if (places > 4) return nullptr;
    const double t = std::fabs(v) * FIXED_SCALE[places];
    if (!(t < 0x1p40)) return nullptr;
    const double whole = std::floor(t);
    const double frac = t - whole;
    if (std::fabs(frac - 0.5) <= 0x1p-12) return nullptr;
    const auto k = static_cast<std::uint64_t>(whole) + (frac > 0.5 ? 1 : 0);
    const auto scale = static_cast<std::uint64_t>(FIXED_SCALE[places]);
    if (std::signbit(v)) *p++ = '-';  // -0.001 with two decimals is "-0.00"
    p = put_decimal_digits(p, k / scale);
    if (places > 0) {
        *p++ = '.';
        std::uint64_t rest = k % scale;
        for (int i = places - 1; i >= 0; --i) {
            p[i] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        }
        p += places;
    }
    return p;
}

}  // namespace

char* write_fixed(char* at, double v, int decimals) {
    if (std::isnan(v)) return std::copy_n("NaN", 3, at);
    if (std::isinf(v)) return v < 0 ? std::copy_n("-inf", 4, at) : std::copy_n("inf", 3, at);
    const int places = decimals < 0 ? 0 : (decimals > 40 ? 40 : decimals);
    if (char* end = write_fixed_fast(at, v, places)) return end;
    // The largest double has 309 integer digits; with a sign, a point and 40
    // decimals the text always fits.
    return std::to_chars(at, at + FIXED_BYTES, v, std::chars_format::fixed, places).ptr;
}

void put_fixed(std::string& out, double v, int decimals) {
    char buf[FIXED_BYTES];
    append_until(out, buf, write_fixed(buf, v, decimals));
}

char* write_f1_float(char* at, float v) {
    const double t = static_cast<double>(v) * 10.0;  // exact: 24 significant bits times ten
    if (!(std::fabs(t) < 0x1p52)) {
        // Non-finite or beyond the integers a double holds exactly.
        std::string text;
        put_fixed(text, v, 1);
        return std::copy(text.begin(), text.end(), at);
    }
    const double magnitude = std::fabs(t);
    const double whole = std::floor(magnitude);
    const double frac = magnitude - whole;  // exact
    auto k = static_cast<std::uint64_t>(whole);
    if (frac > 0.5 || (frac == 0.5 && (k & 1) != 0)) ++k;
    if (std::signbit(v)) *at++ = '-';  // as put_fixed: -0.01 gives "-0.0"
    at = put_decimal_digits(at, k / 10);
    *at++ = '.';
    *at++ = static_cast<char>('0' + k % 10);
    return at;
}

std::string fmt_fixed(double v, int decimals) {
    std::string s;
    put_fixed(s, v, decimals);
    return s;
}

void put_k(std::string& out, double v) {
    put_i(out, v / 1000.0);
    out += 'k';
}

void put_shortest(std::string& out, double v) {
    char buf[POSITIONAL_ROOM];
    append_until(out, buf, write_shortest_within(buf, v, sizeof buf));
}

char* write_shortest(char* dest, double v) {
    // Written in place: a copy from a local buffer would read back bytes
    // just stored one by one, which stalls.
    return write_shortest_within(dest, v, SHORTEST_ROOM);
}

std::string fmt_shortest(double v) {
    std::string s;
    put_shortest(s, v);
    return s;
}

void put_json_float(std::string& out, double v) { put_json_float_form(out, v, false); }

void put_json_float_signed_exp(std::string& out, double v) { put_json_float_form(out, v, true); }

char* write_json_float_signed_exp(char* dest, double v) { return write_json_float_form(dest, v, true); }

char* write_num_label(char* dest, double v) {
    if (std::isnan(v)) return std::copy_n("NaN", 3, dest);
    if (std::isinf(v)) return v < 0 ? std::copy_n("-inf", 4, dest) : std::copy_n("inf", 3, dest);
    if (std::fabs(v) < 1e15 && v == std::trunc(v)) return write_int(dest, static_cast<std::int64_t>(v));
    return write_shortest(dest, v);
}

void put_num_label(std::string& out, double v) {
    char buf[NUM_LABEL_ROOM];
    if (char* end = write_num_label(buf, v)) {
        append_until(out, buf, end);
        return;
    }
    put_shortest(out, v);
}

namespace {
// Digits are written from the right end of a local buffer, zero-padded to
// `min_digits` (at most 8), and appended once.
void put_hex(std::string& out, std::uint32_t v, int min_digits, const char* alphabet) {
    char buf[8];
    char* const end = buf + sizeof buf;
    char* p = end;
    do {
        *--p = alphabet[v & 0xF];
        v >>= 4;
    } while (v != 0);
    while (end - p < min_digits) *--p = '0';
    append_until(out, p, end);
}
}  // namespace

void put_hex_color(std::string& out, std::uint32_t rgb) {
    char buf[7];
    append_until(out, buf, write_hex_color(buf, rgb));
}

char* write_hex_color(char* at, std::uint32_t rgb) {
    constexpr char DIGITS[] = "0123456789abcdef";
    *at = '#';
    for (int k = 6; k >= 1; --k) {
        at[k] = DIGITS[rgb & 0xF];
        rgb >>= 4;
    }
    return at + 7;
}

std::string hex_color(std::uint32_t rgb) {
    std::string s;
    put_hex_color(s, rgb);
    return s;
}

void put_hex_upper(std::string& out, std::uint32_t rgb) { put_hex(out, rgb, 6, "0123456789ABCDEF"); }

void put_hex_upper_rgba(std::string& out, std::uint32_t rgb, std::uint8_t alpha) {
    put_hex(out, (rgb & 0xFFFFFFu) << 8 | alpha, 8, "0123456789ABCDEF");
}

void put_shortest_named(std::string& out, double v) {
    if (!put_non_finite(out, v)) put_shortest(out, v);
}

void put_script_number(std::string& out, double v) {
    if (std::isnan(v))
        out += "NaN";
    else if (std::isinf(v))
        out += v < 0 ? "-Infinity" : "Infinity";
    else
        put_shortest(out, v);
}

int decimals_apart(double step) {
    // Powers of ten from 10^2 are exact in a double, so each comparison is
    // the step against the exact 10^-d.
    int d = 2;
    double scale = 100.0;
    while (d < 17 && step > 0.0 && step * scale < 1.0) {
        ++d;
        scale *= 10.0;
    }
    return d;
}

namespace {
// 10^e for a whole e, exact in a double from 10^-22 up to 10^22 where it is
// read as a quotient (the negative powers are not exact, so the scaled value
// is the value times 10^-e for e < 0).
double ten_to(int e) { return std::pow(10.0, static_cast<double>(e)); }

// The power of ten of the leading digit of `v` (> 0, finite).
int leading_exp10(double v) {
    int e = static_cast<int>(std::floor(std::log10(v)));
    // log10 may land a unit off next to a power of ten.
    while (e > -330 && ten_to(e) > v) --e;
    while (e < 330 && ten_to(e + 1) <= v) ++e;
    return e;
}

double scaled_by(double v, int exp10) { return exp10 >= 0 ? v / ten_to(exp10) : v * ten_to(-exp10); }

constexpr int FIXED_TICK_DECIMALS = 4;

// A tick's whole number: its value cut toward zero (2500.7 reads 2500), save
// a value within rounding of a whole one, which reads as that one (a tick
// computed as 1319.9999999998 reads 1320, not 1319).
double whole_tick(double v) {
    const double r = std::round(v);
    return std::fabs(v - r) <= 1e-9 * std::fabs(v) ? r : v;
}
}  // namespace

TickForm tick_form(double first, double last, double step, TickBase base) {
    const double a = std::isfinite(first) ? std::fabs(first) : 0.0;
    const double b = std::isfinite(last) ? std::fabs(last) : 0.0;
    const double largest = a > b ? a : b;
    const double s = std::isfinite(step) ? std::fabs(step) : 0.0;
    const int decimals = decimals_apart(s);
    TickForm form;
    if (largest >= 1e6 || (decimals > FIXED_TICK_DECIMALS && largest > 0.0 && largest < 1.0)) {
        int e = leading_exp10(largest);
        // Thousands, millions, billions and trillions by their letter; from
        // 10^15 and below 1 the exponent of the largest tick itself.
        if (e >= 3 && e < 15) e -= e % 3;
        form.kind = TickForm::Scaled;
        form.exp10 = e;
        form.decimals = decimals_apart(scaled_by(s, e));
        return form;
    }
    const double lo = std::isfinite(first) && std::isfinite(last) ? (first < last ? first : last)
                                                                   : (std::isfinite(first) ? first : last);
    if (base == TickBase::ThousandsFrom10000 && lo >= 10000.0 && s >= 1000.0) {
        form.kind = TickForm::Thousands;
    } else if (base != TickBase::TwoDecimals && largest >= 1000.0 && s >= 1.0) {
        form.kind = TickForm::Whole;
    } else if (decimals > 2) {
        form.kind = TickForm::Fixed;
        form.decimals = decimals;
    }
    return form;
}

void put_whole_or_compact(std::string& out, double v) {
    if (std::isnan(v) || (v > -2147483649.0 && v < 2147483648.0)) {
        put_i(out, v);
        return;
    }
    if (!put_non_finite(out, v)) put_compact(out, v);
}

// Where a value alone is written in short.
constexpr double SHORT_FROM = 1'000'000.0;

void put_compact(std::string& out, double v) {
    const double a = std::fabs(v);
    if (a >= SHORT_FROM) {
        put_tick(out, v, tick_form(v, v, a / 100.0, TickBase::TwoDecimals));
    } else if (a >= 1000.0) {
        put_f2(out, v / 1000.0);
        out += 'k';
    } else {
        put_f2_keeping_small(out, v);
    }
}

bool f2_reads_zero(double v) {
    const double a = std::fabs(v);
    return a > 0.0 && a < 0.005;
}

void put_f2_keeping_small(std::string& out, double v) {
    if (std::isinf(v)) {
        put_non_finite(out, v);
        return;
    }
    const double a = std::fabs(v);
    // From 2^64 hundredths on, two decimals write their saturated figure
    // ("184467440737095516.15") for every value: such a value, as one that
    // reads "0.00", takes the form of its own power of ten ("2.00e17").
    if (f2_reads_zero(v) || a * 100.0 + 0.5 >= 18446744073709551616.0) {
        put_tick(out, v, tick_form(v, v, a / 100.0, TickBase::TwoDecimals));
    } else {
        put_f2(out, v);
    }
}

std::string fmt_f2_keeping_small(double v) {
    std::string s;
    put_f2_keeping_small(s, v);
    return s;
}

void put_f2_or_compact(std::string& out, double v) {
    if (std::fabs(v) >= SHORT_FROM) put_compact(out, v);
    else put_f2(out, v);
}

void put_f1_or_compact(std::string& out, double v) {
    if (std::fabs(v) >= SHORT_FROM) put_compact(out, v);
    else put_f1(out, v);
}

void put_tick(std::string& out, double v, const TickForm& form) {
    switch (form.kind) {
        case TickForm::F2:
            put_f2(out, v);
            return;
        case TickForm::Whole:
            put_i(out, whole_tick(v));
            return;
        case TickForm::Thousands:
            put_i(out, whole_tick(v / 1000.0));
            out += 'k';
            return;
        case TickForm::Fixed:
            put_fixed(out, v, form.decimals);
            return;
        case TickForm::Scaled:
            break;
    }
    if (put_non_finite(out, v)) return;
    const double m = scaled_by(v, form.exp10);
    if (std::fabs(m) * ten_to(form.decimals) < 0.5) {
        out += '0';
        return;
    }
    put_fixed(out, m, form.decimals);
    switch (form.exp10) {
        case 3:
            out += 'k';
            return;
        case 6:
            out += 'M';
            return;
        case 9:
            out += 'B';
            return;
        case 12:
            out += 'T';
            return;
        default:
            out += 'e';
            put_int(out, form.exp10);
    }
}

void put_hundredths(std::string& out, std::uint64_t q) {
    char buf[32];
    char* p = std::to_chars(buf, buf + sizeof buf, q / 100).ptr;
    const unsigned cents = static_cast<unsigned>(q % 100);
    *p++ = '.';
    *p++ = static_cast<char>('0' + cents / 10);
    *p++ = static_cast<char>('0' + cents % 10);
    append_until(out, buf, p);
}

void put_cell_num(std::string& out, double v) {
    if (std::isnan(v)) {
        out += "NaN";
        return;
    }
    if (std::isinf(v)) {
        out += v < 0 ? "-inf" : "inf";
        return;
    }
    if (std::int64_t whole = 0; cell_whole(v, whole)) {
        put_int(out, whole);
        return;
    }
    put_shortest(out, v);
}

bool cell_whole_beyond_2_53(double v, std::int64_t& whole) {
    const double t = std::trunc(v);
    // 2^63 is exact as a double; the range is [-2^63, 2^63). NaN and the
    // infinities fail the first test.
    constexpr double LIMIT = 9223372036854775808.0;
    if (!(std::fabs(v - t) < 1e-9 && t >= -LIMIT && t < LIMIT)) return false;
    whole = static_cast<std::int64_t>(t);
    return true;
}

std::string fmt_cell_num(double v) {
    std::string s;
    put_cell_num(s, v);
    return s;
}

}  // namespace tarn::kit

namespace tarn::kit {

void put_whole_or_shortest(std::string& out, double v, std::string_view nan_text) {
    if (v != v) {
        out.append(nan_text);
        return;
    }
    if (v == std::numeric_limits<double>::infinity()) {
        out.append("inf");
        return;
    }
    if (v == -std::numeric_limits<double>::infinity()) {
        out.append("-inf");
        return;
    }
    const double whole = std::trunc(v);
    if (std::fabs(v - whole) < 1e-9) {
        if (std::fabs(whole) < 9223372036854775808.0) {
            put_int(out, static_cast<std::int64_t>(whole));
        } else {
            put_shortest(out, whole);
        }
        return;
    }
    put_shortest(out, v);
}

void put_whole_or_fixed2(std::string& out, double v) {
    const double whole = std::trunc(v);
    if (std::fabs(v) < 1e15 && std::fabs(v - whole) < 1e-9) {
        put_int(out, static_cast<std::int64_t>(whole));
        return;
    }
    put_fixed2(out, v);
}

void put_exp(std::string& out, double v, int decimals) {
    if (put_non_finite(out, v)) return;
    const int places = decimals < 0 ? 0 : (decimals > 40 ? 40 : decimals);
    if (v == 0) {
        // Both zeros: no sign, exponent 0.
        out += '0';
        if (places > 0) {
            out += '.';
            out.append(static_cast<std::size_t>(places), '0');
        }
        out += "e0";
        return;
    }
    // "-d.ddde-308": the digits, then to_chars' exponent ("e+05", "e-308"),
    // rewritten without "+" and leading zeros.
    char buf[80];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, places);
    const char* e = buf;
    while (e < res.ptr && *e != 'e') ++e;
    append_until(out, buf, e);
    out += 'e';
    int exponent = 0;
    const char* p = e + 1;
    if (p < res.ptr && *p == '+') ++p;
    std::from_chars(p, res.ptr, exponent);
    put_int(out, exponent);
}

std::string fmt_exp(double v, int decimals) {
    std::string s;
    put_exp(s, v, decimals);
    return s;
}

void put_decade_label(std::string& out, std::int64_t k) {
    const double v = std::pow(10.0, static_cast<double>(k));
    if (k >= 3) {
        put_fixed(out, v / 1000.0, 0);
        out += 'k';
    } else if (k >= 0) {
        put_fixed(out, v, 0);
    } else if (k == -1) {
        put_fixed(out, v, 1);
    } else {
        put_exp(out, v, 0);
    }
}

}  // namespace tarn::kit
