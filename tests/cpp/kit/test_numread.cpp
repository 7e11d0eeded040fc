#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "kit/numread.h"

namespace kit = tarn::kit;

namespace {

constexpr double INFINITE = std::numeric_limits<double>::infinity();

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
                      ReadCase{"nan(1)", std::nullopt}, ReadCase{"e5", std::nullopt}, ReadCase{".", std::nullopt}));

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
    std::uint64_t state = 12345;
    auto next = [&]() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 33;
    };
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

}  // namespace
