#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "kit/numread.h"

namespace kit = tarn::kit;

namespace {

constexpr double INFINITE = std::numeric_limits<double>::infinity();

// A small linear congruential generator: the same texts on every run.
struct Lcg {
    std::uint64_t state;
    std::uint64_t operator()() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 33;
    }
};

// An exponent of `count` values from `lowest` on, in either case of letter,
// a "+" before some of those not below zero.
void append_exponent(std::string& text, Lcg& next, long lowest, long count) {
    text += next() % 2 == 0 ? "e" : "E";
    const long e = static_cast<long>(next() % static_cast<std::uint64_t>(count)) + lowest;
    if (e >= 0 && next() % 2 == 0) text += '+';
    text += std::to_string(e);
}

struct ReadCase {
    std::string text;
    std::optional<double> value;  // nullopt: no number
};

class ReadDecimal : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadDecimal, WholeText) {
    const ReadCase& c = GetParam();
    const std::optional<double> got = kit::read_decimal(c.text);
    ASSERT_EQ(got.has_value(), c.value.has_value()) << "'" << c.text << "'";
    if (got) {
        EXPECT_EQ(*got, *c.value) << "'" << c.text << "'";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadDecimal,
    ::testing::Values(ReadCase{"7", 7.0}, ReadCase{"07", 7.0}, ReadCase{"+7", 7.0}, ReadCase{"-1", -1.0},
                      ReadCase{"7.5", 7.5}, ReadCase{".5", 0.5}, ReadCase{"5.", 5.0}, ReadCase{"1e2", 100.0},
                      ReadCase{"2.5E-1", 0.25}, ReadCase{"INF", INFINITE}, ReadCase{"-Infinity", -INFINITE},
                      ReadCase{"1e999", INFINITE}, ReadCase{"-1e999", -INFINITE}, ReadCase{"1e-999", 0.0},
                      ReadCase{std::string(400, '9'), INFINITE}, ReadCase{"0.000e99999", 0.0},
                      ReadCase{"", std::nullopt}, ReadCase{" 7", std::nullopt}, ReadCase{"7 ", std::nullopt},
                      ReadCase{"+", std::nullopt}, ReadCase{"+-1", std::nullopt}, ReadCase{"--1", std::nullopt},
                      ReadCase{"3:0", std::nullopt}, ReadCase{"0x10", std::nullopt}, ReadCase{"CD 08", std::nullopt},
                      ReadCase{"nan(1)", std::nullopt}, ReadCase{"e5", std::nullopt}, ReadCase{".", std::nullopt},
                      // Four to seven bytes: read as two overlapping words.
                      ReadCase{"0007", 7.0}, ReadCase{"-12345", -12345.0}, ReadCase{"9999999", 9999999.0},
                      ReadCase{"1234.", 1234.0}, ReadCase{"12.456", 12.456}, ReadCase{"1234x67", std::nullopt},
                      ReadCase{"12 45", std::nullopt}, ReadCase{"123456\n", std::nullopt},
                      ReadCase{"1.5e3x", std::nullopt}));

TEST(ReadDecimal, NanInAnyCase) {
    for (const char* text : {"nan", "NaN", "+NAN", "-nan"}) {
        const std::optional<double> got = kit::read_decimal(text);
        ASSERT_TRUE(got.has_value()) << text;
        EXPECT_TRUE(std::isnan(*got)) << text;
    }
}

TEST(ReadDecimal, ShortDecimalsReadAsTheLibraryReadsThem) {
    // Up to 16 characters of digits and a point (the short ones take a quicker
    // road), signs in front: every value equals the library's reading.
    Lcg next{12345};
    for (int k = 0; k < 200'000; ++k) {
        const std::size_t length = 1 + next() % 17;
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('0' + next() % 10);
        if (next() % 4 != 0) text.insert(next() % (text.size() + 1), ".");
        double want = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), want);
        ASSERT_TRUE(ec == std::errc() && end == text.data() + text.size()) << text;
        const std::optional<double> got = kit::read_decimal(text);
        ASSERT_TRUE(got.has_value()) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*got), std::bit_cast<std::uint64_t>(want)) << text;
        const std::optional<double> negative = kit::read_decimal("-" + text);
        ASSERT_TRUE(negative.has_value()) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*negative), std::bit_cast<std::uint64_t>(-want)) << text;
    }
}

// The library's reading of a text it takes whole, sign included, as the bits
// of a double.
std::uint64_t library_bits(const std::string& text) {
    const std::string body = !text.empty() && text[0] == '+' ? text.substr(1) : text;
    double want = 0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), want);
    EXPECT_TRUE(ec == std::errc() && end == body.data() + body.size()) << text;
    return std::bit_cast<std::uint64_t>(want);
}

TEST(ReadDecimal, LongDecimalsReadAsTheLibraryReadsThem) {
    // Up to 20 significant digits with a point anywhere, leading and trailing
    // zeros and exponents from -40 to 40: the shapes shortest round-trip
    // writers and spreadsheets produce, and the values next to halfway points
    // between doubles (a double's exact decimal expansion cut to 17 to 19
    // digits, plus or minus one unit in the last digit).
    Lcg next{987654321};
    auto check = [](const std::string& text) {
        const std::optional<double> got = kit::read_decimal(text);
        ASSERT_TRUE(got.has_value()) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*got), library_bits(text)) << text;
    };
    for (int k = 0; k < 400'000; ++k) {
        std::string text;
        if (next() % 8 == 0) text += next() % 2 == 0 ? "-" : "+";
        for (std::size_t i = 0, zeros = next() % 4 == 0 ? next() % 5 : 0; i < zeros; ++i) text += '0';
        for (std::size_t i = 0, n = 1 + next() % 20; i < n; ++i) text += static_cast<char>('0' + next() % 10);
        for (std::size_t i = 0, zeros = next() % 6 == 0 ? next() % 5 : 0; i < zeros; ++i) text += '0';
        const std::size_t digits_end = text.size();
        const std::size_t digits_start = text[0] == '-' || text[0] == '+' ? 1 : 0;
        if (next() % 4 != 0) text.insert(digits_start + next() % (digits_end - digits_start + 1), ".");
        if (next() % 3 == 0) append_exponent(text, next, -40, 81);
        check(text);
    }
    for (int k = 0; k < 200'000; ++k) {
        // A double's neighbourhood: its decimal form to 16 to 19 digits, and
        // the last digit moved by one either way.
        const std::uint64_t exponent = 2 + next() % 0x7FC;  // a normal double, not next to the ends
        const double x = std::bit_cast<double>(exponent << 52 | ((next() << 31 | next()) & 0xFFFFFFFFFFFFFULL));
        const int precision = 15 + static_cast<int>(next() % 4);
        char buffer[64];
        const auto [end, ec] =
            std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, precision);
        ASSERT_EQ(ec, std::errc());
        std::string text(buffer, end);
        check(text);
        const std::size_t last = text.find('e') - 1;
        if (text[last] != '9') {
            ++text[last];
            check(text);
            --text[last];
        }
        if (text[last] != '0') {
            --text[last];
            check(text);
        }
    }
    for (const char* text : {"9007199254740993", "9007199254740992.5", "9007199254740993.0000000001",
                             "9007199254740993.0", "4503599627370496.5", "4503599627370497.50", "0.5000000000000000",
                             "18446744073709551615", "9999999999999999999", "0.30000000000000004",
                             "2.2250738585072011e-308", "2.2250738585072014e-308", "4.9406564584124654e-324",
                             "1.7976931348623157e308", "0.1000000000000000055511151231257827",
                             "123456789012345678e-19", "1234567890123456789e19", "-0.000", "0e19", "1e-19", "1e19"}) {
        check(text);
    }
}

}  // namespace

namespace {

// The C library's reading of a text it takes whole, as the bits of a double;
// nothing for a text it stops short in.
std::optional<std::uint64_t> strtod_bits(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size()) return std::nullopt;
    return std::bit_cast<std::uint64_t>(value);
}

// read_decimal_in of the text as a field of a line, after bytes of digits and
// points that a careless reader of the bytes before the text would take in,
// once far enough from the line's start for the quick road and once too near
// it; nothing when it is no number.
std::optional<std::uint64_t> bits_within(const std::string& text, std::size_t before) {
    std::string line;
    for (std::size_t i = 0; i < before; ++i) line += i % 2 == 0 ? '5' : '.';
    line += text;
    line += ",7.5";
    double value = -1;
    if (!kit::read_decimal_in(std::string_view(line).substr(before, text.size()), line, value)) return std::nullopt;
    return std::bit_cast<std::uint64_t>(value);
}

void expect_as_strtod(const std::string& text) {
    const std::optional<std::uint64_t> want = strtod_bits(text);
    const std::optional<double> got = kit::read_decimal(text);
    ASSERT_EQ(got.has_value(), want.has_value()) << "'" << text << "'";
    if (got) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*got), *want) << "'" << text << "'";
    }
    for (const std::size_t before : {std::size_t{40}, std::size_t{3}})
        ASSERT_EQ(bits_within(text, before), want) << "'" << text << "' within, after " << before << " bytes";
}

// A text that is not within the bytes given is read as itself, whatever the
// bytes hold.
TEST(ReadDecimal, WithinOtherBytesReadsTheTextAlone) {
    const std::string line(64, '9');
    const std::string text = "-2.5";
    for (const std::string_view bytes : {std::string_view(line), std::string_view(line).substr(40), std::string_view()}) {
        double value = 0;
        ASSERT_TRUE(kit::read_decimal_in(text, bytes, value));
        EXPECT_EQ(value, -2.5);
    }
}

class ReadDecimalAsStrtod : public ::testing::TestWithParam<std::string> {};

TEST_P(ReadDecimalAsStrtod, EdgeText) { expect_as_strtod(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Table, ReadDecimalAsStrtod,
    ::testing::Values(
        // Zeros and signs.
        "0", "-0", "+0", "-0.0", "0.000000000000000000000000000", "-0e-999", "00000000000000000000000000.5",
        // Beyond the range: infinity or zero of the sign.
        "1e400", "-1e400", "1e-400", "-1e-400", "9999999999999999999e290", "1e309", "1.7976931348623157e308",
        "1.7976931348623158e308", "1.7976931348623159e308", "-17976931348623157e292",
        // The smallest normal and subnormal doubles, and their neighbours.
        "2.2250738585072014e-308", "2.2250738585072011e-308", "2.2250738585072012e-308",
        "22250738585072014e-324", "4.9406564584124654e-324", "2.4703282292062327e-324",
        "2.4703282292062328e-324", "1e-320", "-1e-310", "1e-323", "3e-324",
        // Exponents at the ends of the powers the product road holds, with
        // one to nineteen digits.
        "1e308", "1e-342", "1234567890123456789e-342", "1234567890123456789e-361", "1e-307",
        "9999999999999999999e-327", "1234567890123456789e289", "1e22", "1e23", "9007199254740993e22",
        "9007199254740991e-22", "9007199254740991e-23", "12345678901234567e-20", "1.2345678901234567e-05",
        // Ties between two doubles: to the even one.
        "9007199254740993", "9007199254740995", "9007199254740993.0", "18014398509481986",
        "18014398509481990", "4611686018427387905e1", "9223372036854776833", "9223372036854777856",
        "9223372036854775808.5", "1152921504606846977e0",
        // Next to a tie: one unit in the last digit either way.
        "9007199254740992.9999", "9007199254740993.0001", "1152921504606846976.1",
        // 17 to 20 digits with the point anywhere and leading zeros.
        "0.38627405495549383", "-628.243127153361", "0.000012345678901234567", "123456789.01234567890",
        "12345678901234567890", "1.2345678901234567890", "00001.2345678901234567", "-.00000000000000000001",
        "98765432109876543.21", "0.99999999999999999", "0.999999999999999999999"));

// Pseudo-random decimals of every shape a writer makes: a sign or none,
// leading zeros, 1 to 20 digits with a point anywhere, an exponent or none
// (from 10^-360 to 10^330), and the bytes around read by the C library too.
TEST(ReadDecimal, RandomDecimalsReadAsStrtod) {
    Lcg next{2718281828};
    for (int k = 0; k < 600'000; ++k) {
        std::string text;
        const int sign = static_cast<int>(next() % 4);
        if (sign == 1) text += '-';
        if (sign == 2) text += '+';
        for (std::size_t i = 0, zeros = next() % 5 == 0 ? next() % 4 : 0; i < zeros; ++i) text += '0';
        const std::size_t digits = next() % 3 == 0 ? 1 + next() % 20 : 15 + next() % 6;
        const std::size_t from = text.size();
        for (std::size_t i = 0; i < digits; ++i) text += static_cast<char>('0' + next() % 10);
        if (next() % 5 != 0) text.insert(from + next() % (text.size() - from + 1), ".");
        if (next() % 3 == 0) append_exponent(text, next, -360, 691);
        expect_as_strtod(text);
    }
}

// Every double's halfway points to its neighbours where they are integers
// of up to 19 digits (doubles from 2^53 to 2^63), written plainly, with the
// trailing zeros as an exponent and with a fraction of zeros: the even
// neighbour wins; one unit more or less in the last place settles it.
TEST(ReadDecimal, HalfwayPointsGoToTheEvenNeighbour) {
    Lcg next{31415926};
    for (int k = 0; k < 100'000; ++k) {
        const int scale = 53 + static_cast<int>(next() % 10);  // the double lies in [2^scale, 2^(scale + 1))
        const std::uint64_t m = (std::uint64_t{1} << 52) | ((next() << 31 | next()) & ((std::uint64_t{1} << 52) - 1));
        const std::uint64_t unit = std::uint64_t{1} << (scale - 52);
        const std::uint64_t half = (m << (scale - 52)) + unit / 2;
        std::string plain = std::to_string(half);
        expect_as_strtod(plain);
        expect_as_strtod(plain + ".000");
        expect_as_strtod(std::to_string(half - 1));
        expect_as_strtod(std::to_string(half + 1));
        std::size_t zeros = 0;
        while (plain.size() > 1 && plain.back() == '0') {
            plain.pop_back();
            ++zeros;
        }
        expect_as_strtod(plain + "e" + std::to_string(zeros));
        expect_as_strtod(plain.substr(0, 1) + "." + plain.substr(1) + "e" + std::to_string(zeros + plain.size() - 1));
    }
}

// Texts of digits, points, signs, exponent letters and a stray letter, of
// 1 to 30 bytes: a number exactly when the C library takes the whole text
// (these letters make no word it reads), with its value.
TEST(ReadDecimal, BrokenTextsAreNoNumbers) {
    Lcg next{1618033};
    static constexpr char ALPHABET[] = "0123456789012345678901234567890123456789..eE+-a,_ ";
    for (int k = 0; k < 400'000; ++k) {
        std::string text;
        const std::size_t n = 1 + next() % 30;
        for (std::size_t i = 0; i < n; ++i) {
            // Mostly digits, so that most texts come near to being numbers.
            text += next() % 4 != 0 ? static_cast<char>('0' + next() % 10) : ALPHABET[next() % (sizeof ALPHABET - 1)];
        }
        if (text.front() == ' ') continue;  // the C library skips leading blanks
        expect_as_strtod(text);
    }
}

}  // namespace
