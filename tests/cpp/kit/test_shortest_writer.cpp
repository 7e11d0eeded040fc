// The shortest forms (put_shortest, write_shortest and the two JSON float
// forms) written from the kit's own digit search, byte for byte against the
// writer as it stood before it: std::to_chars' shortest texts laid out the
// same way, kept here as the reference.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "kit/numfmt.h"
#include "kit/shortest_digits.h"
#include "kit/splitmix.h"

namespace kit = tarn::kit;

namespace {

// ---- The reference: the standard library's digits, laid out as before. ----

struct RefDigits {
    std::string d;
    int exp10 = 0;
    bool neg = false;
};

RefDigits ref_digits(double v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    RefDigits g;
    const char* p = buf;
    if (*p == '-') {
        g.neg = true;
        ++p;
    }
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.') g.d += *p;
    ++p;
    if (*p == '+') ++p;
    std::from_chars(p, res.ptr, g.exp10);
    return g;
}

void ref_positional(std::string& out, const RefDigits& g, bool keep_point_zero) {
    const int n = static_cast<int>(g.d.size());
    if (g.exp10 >= 0) {
        const int int_len = g.exp10 + 1;
        if (n <= int_len) {
            out += g.d;
            out.append(static_cast<std::size_t>(int_len - n), '0');
            if (keep_point_zero) out += ".0";
        } else {
            out += g.d.substr(0, static_cast<std::size_t>(int_len));
            out += '.';
            out += g.d.substr(static_cast<std::size_t>(int_len));
        }
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-g.exp10 - 1), '0');
        out += g.d;
    }
}

// Plain std::to_chars below 10^15 when it has no exponent, else the digits
// laid out.
std::string ref_shortest(double v) {
    if (!std::isfinite(v)) return "0";
    if (std::fabs(v) < 1e15) {
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, v);
        std::string text(buf, res.ptr);
        if (text.find('e') == std::string::npos) return text;
    }
    const RefDigits g = ref_digits(v);
    std::string out = g.neg ? "-" : "";
    ref_positional(out, g, false);
    return out;
}

std::string ref_json(double v, bool plus_sign) {
    if (!std::isfinite(v)) return "null";
    if (std::fabs(v) < 1e15) {
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, v);
        std::string text(buf, res.ptr);
        if (text.find('e') == std::string::npos) {
            if (text.find('.') == std::string::npos) text += ".0";
            return text;
        }
    }
    const RefDigits g = ref_digits(v);
    std::string out = g.neg ? "-" : "";
    if (g.exp10 >= -5 && g.exp10 <= 15) {
        ref_positional(out, g, true);
    } else {
        out += g.d[0];
        if (g.d.size() > 1) out += "." + g.d.substr(1);
        out += 'e';
        if (g.exp10 < 0)
            out += '-';
        else if (plus_sign)
            out += '+';
        out += std::to_string(std::abs(g.exp10));
    }
    return out;
}

// ---- The forms under test, against the reference. ----

std::string json_of(double v) {
    std::string s;
    kit::put_json_float(s, v);
    return s;
}

std::string json_signed_of(double v) {
    std::string s;
    kit::put_json_float_signed_exp(s, v);
    return s;
}

// Every form of `v` equals the reference; the in-place forms too, or say
// that they need more room than they have. (Compared plainly first: the
// assertions only report, for the millions of values that go through.)
void expect_same_forms(double v) {
    const std::string shortest = ref_shortest(v);
    const std::string json = ref_json(v, false);
    const std::string signed_json = ref_json(v, true);
    char buf[kit::JSON_FLOAT_ROOM];
    const char* json_end = kit::write_json_float_signed_exp(buf, v);
    const std::string in_place_json(buf, static_cast<std::size_t>(json_end - buf));
    char room[kit::SHORTEST_ROOM];
    const char* end = kit::write_shortest(room, v);
    const bool in_place_ok = end == nullptr ? shortest.size() > kit::SHORTEST_ROOM
                                            : std::string_view(room, static_cast<std::size_t>(end - room)) == shortest;
    if (kit::fmt_shortest(v) == shortest && json_of(v) == json && json_signed_of(v) == signed_json &&
        in_place_json == signed_json && in_place_ok)
        return;
    const auto bits = std::bit_cast<std::uint64_t>(v);
    ASSERT_EQ(kit::fmt_shortest(v), shortest) << bits;
    ASSERT_EQ(json_of(v), json) << bits;
    ASSERT_EQ(json_signed_of(v), signed_json) << bits;
    ASSERT_EQ(in_place_json, signed_json) << bits;
    ASSERT_TRUE(in_place_ok) << bits << " " << shortest;
}

double from_bits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

struct HardCase {
    double value;
    const char* shortest;
    const char* json;
};

class ShortestHardCases : public ::testing::TestWithParam<HardCase> {};

TEST_P(ShortestHardCases, WriteAsBefore) {
    const HardCase& c = GetParam();
    if (c.shortest != nullptr) EXPECT_EQ(kit::fmt_shortest(c.value), c.shortest);
    if (c.json != nullptr) EXPECT_EQ(json_of(c.value), c.json);
    expect_same_forms(c.value);
    expect_same_forms(-c.value);
}

constexpr double DENORM_MIN = std::numeric_limits<double>::denorm_min();
constexpr double NORMAL_MIN = std::numeric_limits<double>::min();
constexpr double LARGEST = std::numeric_limits<double>::max();

INSTANTIATE_TEST_SUITE_P(
    Values, ShortestHardCases,
    ::testing::Values(
        // Subnormals: the smallest, the largest, and the normal just above.
        HardCase{DENORM_MIN, nullptr, "5e-324"},
        HardCase{2 * DENORM_MIN, nullptr, "1e-323"}, HardCase{3 * DENORM_MIN, nullptr, "1.5e-323"},
        HardCase{from_bits(0x000FFFFFFFFFFFFFULL), nullptr, "2.225073858507201e-308"},
        HardCase{NORMAL_MIN, nullptr, "2.2250738585072014e-308"},
        HardCase{LARGEST, nullptr, "1.7976931348623157e308"},
        // Powers of ten around the exponent form's edges, and 10^22 and 10^23,
        // the first beyond exact doubles.
        HardCase{1e-5, "0.00001", "0.00001"}, HardCase{1e-6, "0.000001", "1e-6"},
        HardCase{1.5e-6, "0.0000015", "1.5e-6"}, HardCase{1.2345e-5, "0.000012345", "0.000012345"},
        HardCase{1e15, "1000000000000000", "1000000000000000.0"}, HardCase{1e16, "10000000000000000", "1e16"},
        HardCase{1e22, "10000000000000000000000", "1e22"}, HardCase{1e23, "100000000000000000000000", "1e23"},
        HardCase{1e-300, nullptr, "1e-300"}, HardCase{1e300, nullptr, "1e300"},
        // Integers: the edge of exact integers, a power of two past it.
        HardCase{9007199254740992.0, "9007199254740992", "9007199254740992.0"},
        HardCase{9007199254740994.0, "9007199254740994", "9007199254740994.0"},
        HardCase{18014398509481984.0, "18014398509481984", "1.8014398509481984e16"},
        HardCase{123456789012345.0, "123456789012345", "123456789012345.0"},
        HardCase{999999999999999.9, "999999999999999.9", "999999999999999.9"},
        // Powers of two, whose rounding interval is narrower below them.
        HardCase{0.5, "0.5", "0.5"}, HardCase{std::ldexp(1.0, -20), "0.00000095367431640625", "9.5367431640625e-7"},
        HardCase{std::ldexp(1.0, 100), "1267650600228229400000000000000", "1.2676506002282294e30"},
        HardCase{std::ldexp(1.0, -1022), nullptr, "2.2250738585072014e-308"},
        // Sums and ratios with seventeen digits, and digits that round up a carry.
        HardCase{0.1 + 0.2, "0.30000000000000004", "0.30000000000000004"},
        HardCase{1.0 / 3.0, "0.3333333333333333", "0.3333333333333333"},
        HardCase{2.0 / 3.0, "0.6666666666666666", "0.6666666666666666"},
        HardCase{5e-324 * 123456789, nullptr, "6.0995758e-316"},
        HardCase{0.9999999999999999, "0.9999999999999999", "0.9999999999999999"},
        HardCase{-0.38627405495549383, "-0.38627405495549383", "-0.38627405495549383"},
        HardCase{1.7976931348623157e308 / 3, nullptr, "5.992310449541053e307"}));

TEST(ShortestWriter, ZerosAndValuesWithoutDigits) {
    EXPECT_EQ(kit::fmt_shortest(0.0), "0");
    EXPECT_EQ(kit::fmt_shortest(-0.0), "-0");
    EXPECT_EQ(json_of(-0.0), "-0.0");
    EXPECT_EQ(json_of(0.0), "0.0");
    for (const double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(), 0.0, -0.0})
        expect_same_forms(v);
}

// The digit search itself, against std::to_chars' scientific digits.
void expect_same_digits(double magnitude) {
    kit::DecimalDigits got;
    if (!kit::shortest_decimal_digits(magnitude, got)) {
        // Only the powers of two among normal doubles are left to the library.
        const auto bits = std::bit_cast<std::uint64_t>(magnitude);
        ASSERT_EQ(bits & ((std::uint64_t{1} << 52) - 1), 0u) << bits;
        ASSERT_GT(bits >> 52, 1u) << bits;
        return;
    }
    const RefDigits want = ref_digits(magnitude);
    const std::string digits = std::to_string(got.digits);
    if (digits == want.d && got.count == static_cast<int>(want.d.size()) && got.exp10 == want.exp10) return;
    ASSERT_EQ(digits, want.d) << std::bit_cast<std::uint64_t>(magnitude);
    ASSERT_EQ(got.count, static_cast<int>(want.d.size()));
    ASSERT_EQ(got.exp10, want.exp10) << std::bit_cast<std::uint64_t>(magnitude);
}

TEST(ShortestWriter, EveryExponentAtItsEdges) {
    // Per biased exponent: the smallest and largest significands, their
    // neighbours, the middle, and a few scattered ones.
    for (std::uint64_t biased = 0; biased < 2047; ++biased) {
        const std::uint64_t top = biased << 52;
        const std::uint64_t last = (std::uint64_t{1} << 52) - 1;
        for (const std::uint64_t f : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{2}, last, last - 1,
                                      std::uint64_t{1} << 51, (std::uint64_t{1} << 51) + 1,
                                      kit::splitmix64_mix(biased) & last, kit::splitmix64_mix(~biased) & last}) {
            if (biased == 0 && f == 0) continue;
            expect_same_digits(from_bits(top | f));
            expect_same_forms(from_bits(top | f));
        }
    }
}

TEST(ShortestWriter, SmallestSubnormalsOneByOne) {
    // Where the scaled value has a single digit, a power of ten beside it
    // competes with the nearest digit.
    for (std::uint64_t bits = 1; bits <= 5000; ++bits) {
        expect_same_digits(from_bits(bits));
        expect_same_forms(from_bits(bits));
    }
}

TEST(ShortestWriter, RandomBitPatterns) {
    // Two million doubles of every exponent, finite ones, both signs.
    for (std::uint64_t i = 0; i < 2'000'000; ++i) {
        const double v = from_bits(kit::splitmix64_mix(i * 0x9E3779B97F4A7C15ULL + 12345));
        if (!std::isfinite(v)) continue;
        expect_same_digits(std::fabs(v));
        expect_same_forms(v);
    }
}

TEST(ShortestWriter, RandomValuesOfEverydayMagnitudes) {
    // Values near 1 (the answers of models), decimals with few digits that
    // the short path writes, and their neighbours, which it does not.
    for (std::uint64_t i = 0; i < 500'000; ++i) {
        const std::uint64_t r = kit::splitmix64_mix(i + 777);
        const double unit = static_cast<double>(r >> 11) * 0x1p-53;  // [0, 1)
        const double scale = std::ldexp(1.0, static_cast<int>(r % 80) - 40);
        const double near_one = (unit - 0.5) * scale;
        const double decimal = static_cast<double>(static_cast<std::int64_t>(r % 20'000'000) - 10'000'000) /
                               std::pow(10.0, static_cast<double>(r % 9));
        for (const double v : {near_one, decimal, std::nextafter(decimal, 1e308), std::nextafter(decimal, -1e308)})
            expect_same_forms(v);
    }
}

}  // namespace

namespace {

TEST(ShortestWriter, EveryDigitCountAtEveryPlaceOfThePoint) {
    // Digits of every count from 1 to 17 with the leading digit at every
    // decimal exponent from -25 to 25: the text below one ("0." and zeros),
    // the point among the digits at each of its places, whole numbers, and
    // the exponent forms. Each digit string is read as a double, and that
    // and its neighbours are written (their own digits may be shorter).
    const std::string digits = "73918264503172849";
    for (std::size_t count = 1; count <= digits.size(); ++count) {
        std::string text = digits.substr(0, count);
        if (text.back() == '0') text.back() = '5';
        for (int exp10 = -25; exp10 <= 25; ++exp10) {
            const std::string literal = text + "e" + std::to_string(exp10 - static_cast<int>(count) + 1);
            double v = 0;
            std::from_chars(literal.data(), literal.data() + literal.size(), v);
            for (const double w : {v, std::nextafter(v, 0.0), std::nextafter(v, 1e308)}) {
                expect_same_digits(w);
                expect_same_forms(w);
                expect_same_forms(-w);
            }
        }
    }
}

}  // namespace
