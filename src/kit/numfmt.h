// Number-to-text forms and saturating casts shared by every page writer.
// A family that needs one of these calls it here; it never writes its own.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarn::kit {

// Saturating float-to-integer casts: truncation toward zero, clamped to the
// target range, NaN gives 0. (A plain C++ cast out of range is undefined.)
std::int32_t sat_i32(double v);
std::int64_t sat_i64(double v);
std::uint32_t sat_u32(double v);
std::uint64_t sat_u64(double v);
std::uint8_t sat_u8(double v);
// A 64-bit integer held to the 32-bit range (pixel positions computed in 64
// bits, written where a 32-bit value is expected).
inline std::int32_t clamp_i32(std::int64_t v) {
    if (v > 2147483647) return 2147483647;
    if (v < -2147483648LL) return -2147483647 - 1;
    return static_cast<std::int32_t>(v);
}

// The 16-bit pixel offsets of packed points: -32768..32767, both ends reached.
// Inline: the packers call it twice per point over millions of points.
inline std::int16_t sat_i16(double v) {
    if (v != v) return 0;  // NaN
    if (v >= 32767.0) return 32767;
    if (v <= -32768.0) return -32768;
    return static_cast<std::int16_t>(v);
}

// Sizes multiplied or added in 64 bits, held at the largest value instead of
// wrapping (a count of cells or the bytes to reserve for them).
inline std::uint64_t sat_mul_u64(std::uint64_t a, std::uint64_t b) {
    std::uint64_t r = 0;
    return __builtin_mul_overflow(a, b, &r) ? ~std::uint64_t{0} : r;
}
inline std::uint64_t sat_add_u64(std::uint64_t a, std::uint64_t b) {
    std::uint64_t r = 0;
    return __builtin_add_overflow(a, b, &r) ? ~std::uint64_t{0} : r;
}

// Pixel sums. Page geometry is 32-bit. Where a layout adds in integers, the
// sum wraps (two's complement, defined for every input), so absurd sizes from
// a request give an absurd picture, never undefined behaviour; where it adds
// in double (every 32-bit sum is exact there), the sum comes back saturated
// at the 32-bit limits, a huge size giving a clamped picture.
constexpr std::int32_t wrap_add(std::int32_t a, std::int64_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t wrap_sub(std::int32_t a, std::int64_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline std::int32_t sat_add(double a, double b) { return sat_i32(a + b); }

// Plain decimal integer.
void put_int(std::string& out, std::int64_t v);
void put_uint(std::string& out, std::uint64_t v);

// Integer form: the value truncated toward zero, saturated to the 32-bit range,
// NaN 0, written as a plain decimal.
void put_i(std::string& out, double v);
std::string fmt_i(double v);

// Two-decimal form: k = |v| * 100 + 0.5 truncated to u64 (saturating, NaN 0);
// "-" when v < 0 (so -0.001 gives "-0.00"), then k / 100, ".", k % 100 in two digits.
void put_f2(std::string& out, double v);
std::string fmt_f2(double v);
// The same written at `at`, which has room for F2_BYTES; the position after
// it. For writers that gather many numbers before one append.
inline constexpr std::size_t F2_BYTES = 24;
char* write_f2(char* at, double v);

// Fixed-decimal form of general number formatting: v rounded from its exact
// binary value to `decimals` digits after the point (correctly rounded, exact
// halves to even), always that many digits, no exponent; a negative value that
// rounds to zero keeps its sign (-0.4 with no decimals gives "-0"). NaN is
// "NaN", the infinities "inf" and "-inf". Decimals above 40 count as 40.
void put_fixed(std::string& out, double v, int decimals);
std::string fmt_fixed(double v, int decimals);
// The same written at `at`, which has room for FIXED_BYTES (the largest
// double with 40 decimals and its sign); the position after it.
inline constexpr std::size_t FIXED_BYTES = 360;
char* write_fixed(char* at, double v, int decimals);

// One-decimal form: the fixed form with one decimal ("0.0", "1.4", "-2.5",
// "12.0"; NaN, +infinity and -infinity as "NaN", "inf" and "-inf").
inline void put_f1(std::string& out, double v) { put_fixed(out, v, 1); }

// The one-decimal form of a 32-bit float written at `at`, which has room for
// F1_FLOAT_BYTES; the position after it. The same text as `put_f1` of the
// float's value, for writers of many map coordinates: a float times ten is
// exact in a double, so rounding that product to a whole number (exact halves
// to even) is the correctly rounded one-decimal form.
inline constexpr std::size_t F1_FLOAT_BYTES = 64;
char* write_f1_float(char* at, float v);
// Thousands form: the integer form of v / 1000 followed by "k".
void put_k(std::string& out, double v);

// Shortest decimal text that reads back as the same double, positional (no
// exponent), without a trailing ".0": 0.5, 1, 120, 0.125, -3, 1e21 as a 1 and
// 21 zeros, 1.5e-7 as 0.00000015. Negative zero is "-0"; NaN and the
// infinities, which have no such text, are written as "0".
void put_shortest(std::string& out, double v);
std::string fmt_shortest(double v);
// `put_shortest`'s text written at `dest`, which has room for SHORTEST_ROOM
// bytes; returns the end of the text, or nullptr for a text longer than that
// (a magnitude from about 10^31 or below 10^-29: then use `put_shortest`).
inline constexpr std::size_t SHORTEST_ROOM = 32;
char* write_shortest(char* dest, double v);

// JSON float form: shortest round-trip text; whole numbers keep ".0" ("1.0"),
// very large and very small magnitudes take exponent form ("1e16", "1e-7").
// Non-finite values, which JSON cannot hold, are written as "null".
// The exponent form is used when the decimal exponent of the leading digit is
// below -5 or above 15 (0.00001 and 1e15 stay positional, as "0.00001" and
// "1000000000000000.0"); zero is "0.0", negative zero "-0.0".
void put_json_float(std::string& out, double v);
// The same with the exponent sign always written ("1e+16", "1.5e-7"): the form
// of numbers inside keyword values written from Python arguments.
void put_json_float_signed_exp(std::string& out, double v);
// That form written at `dest`, which has room for JSON_FLOAT_ROOM bytes;
// returns the end of the text. For writers that fill their own buffer.
inline constexpr std::size_t JSON_FLOAT_ROOM = 48;
char* write_json_float_signed_exp(char* dest, double v);

// Numeric label form: a whole value below 10^15 in magnitude as a plain integer
// (negative zero gives "0"); any other finite value as `put_shortest`; NaN,
// +infinity and -infinity as "NaN", "inf" and "-inf".
void put_num_label(std::string& out, double v);
// That form written at `dest`, which has room for NUM_LABEL_ROOM bytes;
// returns the end of the text, or nullptr for a text longer than that (a
// magnitude from about 10^31 or below 10^-29: then use `put_num_label`).
inline constexpr std::size_t NUM_LABEL_ROOM = SHORTEST_ROOM;
char* write_num_label(char* dest, double v);

// `put_shortest` with words for the values that have no digits: NaN, +infinity
// and -infinity as "NaN", "inf" and "-inf" (negative zero stays "-0").
void put_shortest_named(std::string& out, double v);

// A number literal of a page script that reads back as the same double:
// `put_shortest`, with NaN, +infinity and -infinity as "NaN", "Infinity" and
// "-Infinity". For the constants a page script computes with, which must give
// what the server computes.
void put_script_number(std::string& out, double v);

// The decimals of the fixed form at which numbers `step` apart (the steps of
// a scale's labels) are written apart: two for a step of 0.01 or more, for a
// step that is not above 0 and for one that is no number; else the fewest d
// with step >= 10^-d, at most 17 (0.0008 gives 4, 0.001 gives 3).
int decimals_apart(double step);

// How the ticks of one axis are written: chosen once for the axis, so every
// tick of it takes the same form and neighbouring ticks read apart.
//   F2         the two-decimal form (`put_f2`);
//   Whole      the integer form (`put_i`);
//   Thousands  the thousands form (`put_k`);
//   (a value within rounding of a whole number, 1e-9 of its magnitude, is
//   written in these two as that number: a tick computed a hair below its
//   value reads as the value, not one less);
//   Fixed      the fixed form with `decimals` decimals;
//   Scaled     the value over 10^exp10 in the fixed form with `decimals`
//              decimals, followed by "k", "M", "B" or "T" for an exp10 of 3,
//              6, 9 or 12 and by "e" and exp10 otherwise ("1.20T", "-2.50e-9",
//              "3.00e15"); a value that rounds to zero there is "0".
// Non-finite values are "NaN", "inf" and "-inf" in the Fixed and Scaled forms.
struct TickForm {
    enum Kind : unsigned char { F2, Whole, Thousands, Fixed, Scaled };
    Kind kind = F2;
    int decimals = 2;
    int exp10 = 0;
};
// The form an axis writes within the range where its own form holds:
// two decimals throughout; the integer form from 1000 in magnitude, two
// decimals below; the thousands form from 10000, the integer form from 1000,
// two decimals below.
enum class TickBase : unsigned char { TwoDecimals, WholeFrom1000, ThousandsFrom10000 };
// The form of an axis whose ticks run from `first` to `last`, `step` apart:
//   - from 10^6 in magnitude, and for steps below 10^-4 on an axis below 1
//     in magnitude, Scaled: the power of ten from the largest magnitude (3, 6,
//     9 or 12 up to 10^15, beyond that and below 1 its own exponent), with the
//     decimals that tell the step apart at that scale (`decimals_apart`);
//   - Thousands where the base is ThousandsFrom10000, every tick is 10000 or
//     more and the step at least 1000;
//   - Whole where the base is not TwoDecimals, the axis reaches 1000 in
//     magnitude and the step is at least 1;
//   - else F2 where two decimals tell the step apart, Fixed with more where
//     they do not.
// So an axis its own form already wrote in one form, every tick apart from
// its neighbours and within the integer range, keeps that form.
TickForm tick_form(double first, double last, double step, TickBase base);
// One tick's text in its axis's form.
void put_tick(std::string& out, double v, const TickForm& form);
// A value written alone in short (a bar's label, a key's figure): from 10^6
// in magnitude the Scaled form with two decimals of its scale ("2.50M",
// "-1.25B", "155.00T"), from 1000 the value in thousands with two decimals
// and "k", else two decimals; a value that is not zero but that two
// decimals would write as "0.00" (under 0.005 in magnitude) in the Scaled
// form of its own power of ten ("2.55e-8", "-4.00e-3"), so that it reads as
// the value it is.
void put_compact(std::string& out, double v);
// Two decimals (`put_f2`), but a value that is not zero and that two
// decimals would write as "0.00" in the form of its own power of ten, as
// `put_compact` writes it ("2.55e-8", "-4.50e-3"), and so is one from 2^64
// hundredths in magnitude (about 1.8e17), where two decimals write their
// saturated figure ("2.00e17", "-3.00e300"; the infinities "inf" and
// "-inf"): a figure beside a mark that names the mark's value, or read
// alone in its tooltip (a statistic of values near 1e-9 read "0.00").
void put_f2_keeping_small(std::string& out, double v);
std::string fmt_f2_keeping_small(double v);
// Whether two decimals write `v` as "0.00" though it is not zero (under 0.005
// in magnitude): for a writer of another form that keeps such values as
// `put_f2_keeping_small` writes them.
bool f2_reads_zero(double v);
// A whole count written as one (a minute, a dial's figure): a value whose
// truncation toward zero lies within the 32-bit range as that integer
// (`put_i`), NaN as 0; one beyond it in the short form (`put_compact`), which
// holds it where the integer form would saturate ("2147483647"); the
// infinities as "inf" and "-inf".
void put_whole_or_compact(std::string& out, double v);
// A value written alone in two decimals (`put_f2`) or one (`put_f1`), and
// from 10^6 in magnitude in short as `put_compact` writes it ("36.50T",
// "4.69e154"): a figure of a dozen digits, or of a hundred, would run past the
// mark, key or panel it stands in.
void put_f2_or_compact(std::string& out, double v);
void put_f1_or_compact(std::string& out, double v);

// The fixed form with two, no and three decimals (`put_fixed`): 300.125 gives
// "300.12", 2.5 with no decimals "2", -0.004 "-0.00"; the three-decimal form
// writes fitted coefficients.
inline void put_fixed2(std::string& out, double v) { put_fixed(out, v, 2); }
inline void put_fixed0(std::string& out, double v) { put_fixed(out, v, 0); }
inline void put_fixed3(std::string& out, double v) { put_fixed(out, v, 3); }

// Whole-or-shortest form of data frames and tables: a value within 1e-9 of
// its truncation toward zero as that whole number (no point; -0.0 and -1e-10
// give "0"; magnitudes from 2^63 in their shortest digits followed by zeros),
// any other value as `put_shortest`; NaN gives `nan_text`, the infinities
// "inf" and "-inf".
void put_whole_or_shortest(std::string& out, double v, std::string_view nan_text);

// Colours 0xRRGGBB as "#rrggbb" (lower case; only the low 24 bits count, so
// the result is always a colour) and as upper-case digits without "#",
// zero-padded to at least six ("00FF00"; larger values keep all their digits).
void put_hex_color(std::string& out, std::uint32_t rgb);
std::string hex_color(std::uint32_t rgb);
// "#rrggbb" written at `at` (seven bytes); the position after it.
char* write_hex_color(char* at, std::uint32_t rgb);
void put_hex_upper(std::string& out, std::uint32_t rgb);
// A colour with its opacity, 0xRRGGBB and 0 to 0xFF, as eight upper-case
// digits RRGGBBAA (only the low 24 bits of `rgb` count).
void put_hex_upper_rgba(std::string& out, std::uint32_t rgb, std::uint8_t alpha);

// A count of hundredths written as q / 100, ".", and q % 100 in two digits
// (30 gives "0.30", 5 gives "0.05", 100 gives "1.00"): for numbers already
// rounded or truncated to hundredths, such as a truncated percentage.
void put_hundredths(std::string& out, std::uint64_t q);

// Whole-or-two-decimal form of labels made from numbers: a finite value below
// 10^15 in magnitude within 1e-9 of its truncation toward zero as that whole
// number (3.0000000001 gives "3", -0.0 "0"); any other value in the fixed form
// with two decimals (2.5 gives "2.50", 0.125 "0.12", 1e15 "1000000000000000.00",
// NaN "NaN").
void put_whole_or_fixed2(std::string& out, double v);

// Text form of a table's number cell: a value within 1e-9 of a whole number in
// the signed 64-bit range as that integer ("3", "-2", "0" for -0.0); otherwise
// `put_shortest`; NaN, +infinity and -infinity as "NaN", "inf" and "-inf".
void put_cell_num(std::string& out, double v);
std::string fmt_cell_num(double v);
// Whether `put_cell_num` writes `v` as an integer (a value within 1e-9 of a
// whole number in the signed 64-bit range), which it then gives in `whole`:
// for writers that put the digits in place (`write_int`, kit/int_text.h).
// Inline, for the loops that ask it of every cell: below 2^53 in magnitude
// the truncation is the conversion to an integer itself, which on plain
// x86-64 costs far less than `std::trunc`; and the answer comes in
// registers, where an optional integer is made on the stack and read back.
bool cell_whole(double v, std::int64_t& whole);
// `cell_whole` of NaN, an infinity or a value of magnitude 2^53 or more.
bool cell_whole_beyond_2_53(double v, std::int64_t& whole);
inline bool cell_whole(double v, std::int64_t& whole) {
    if (std::fabs(v) < 9007199254740992.0) {
        whole = static_cast<std::int64_t>(v);
        return std::fabs(v - static_cast<double>(whole)) < 1e-9;
    }
    return cell_whole_beyond_2_53(v, whole);
}

// Exponent form: one digit, a point when `decimals` > 0 and that many decimals
// (correctly rounded from the exact binary value, exact halves to even, the
// exponent raised when rounding carries: 0.0009996 with two decimals gives
// "1.00e-3"), then "e" and the exponent as a plain integer, "-" only when
// negative. Zero of either sign is "0.00e0"; NaN, +infinity and -infinity are
// "NaN", "inf" and "-inf". Decimals above 40 count as 40.
void put_exp(std::string& out, double v, int decimals);
std::string fmt_exp(double v, int decimals);

// Label of the decade tick 10^k of a logarithmic axis: from 10^3 up the
// thousands rounded to a whole number and "k" ("1k", "100k"), 1 to 100 as
// whole numbers, 10^-1 with one decimal ("0.1"), below that the exponent
// form without decimals ("1e-2", "1e-3").
void put_decade_label(std::string& out, std::int64_t k);

}  // namespace tarn::kit
