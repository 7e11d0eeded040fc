// The kernels of the frame transforms where a fault shows best without
// Python: texts holding bytes that start no character, the calendar count
// at the ends of its range, rounding factors and shifts by extreme periods.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "kit/unicode_case_table.h"
#include "services/data/dframe/transform/datetime.h"
#include "services/data/dframe/transform/derive.h"
#include "services/data/dframe/transform/elementwise.h"
#include "services/data/dframe/transform/strings.h"

namespace tarn::dframe {
namespace {

// Calls the text, calendar, rounding, shift and top-row functions directly and compares the
// results with literal values or with an answer worked out by a plain loop. Each test builds its
// own input, so they can run in any order; the two limits below are shared by the slicing,
// calendar and shift tests. Small inputs pin the edge rules, while the two long ones check that
// the row an output comes from stays right over many rows.
constexpr std::int64_t I64_MAX = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t I64_MIN = std::numeric_limits<std::int64_t>::min();

// A byte that starts no well-formed character is one character of one byte.
TEST(TransformText, BrokenBytesCountAsOneCharacterEach) {
    // The literal is split after \xFF because a hex escape takes every hex digit that follows:
    // joined to the c it would read as \xFFc.
    const std::string broken =
        "ab\xFF"
        "c\xE6\x97\xA5\xE6\x97";  // a b <FF> c 日 <E6> <97>
    EXPECT_EQ(char_count(broken), 7u);
    EXPECT_EQ(slice_text(broken, 2, 3), "\xFF");
    EXPECT_EQ(slice_text(broken, 4, 5), "\xE6\x97\xA5");
    // The last two bytes begin a three-byte character that never ends, so each counts alone and -2
    // reaches back over exactly those two.
    EXPECT_EQ(slice_text(broken, -2, std::nullopt), "\xE6\x97");
    EXPECT_EQ(slice_text(broken, I64_MIN, I64_MAX), broken);
    EXPECT_EQ(slice_text(broken, I64_MAX, I64_MIN), "");
    // An empty separator makes every character a field, numbered from 1; field 8 of 7 gives an
    // empty text.
    EXPECT_EQ(split_field(broken, "", 3), "\xFF");
    EXPECT_EQ(split_field(broken, "", 7), "\x97");
    EXPECT_EQ(split_field(broken, "", 8), "");
    EXPECT_EQ(strip_text("\xC2\xA0\xFF\xC2\xA0"), "\xFF");
    // These two bytes start the encoding of several Unicode spaces, but cut short they are no
    // space and must stay.
    EXPECT_EQ(strip_text("\xE2\x80"), "\xE2\x80");
}

TEST(TransformText, CaseMappingKeepsBrokenBytesAndSeesSigmaContext) {
    std::string out;
    unicode_case::lower_text(out, "A\xCE\xA3\xFF");  // AΣ then a broken byte: not cased, so final
    EXPECT_EQ(out, "a\xCF\x82\xFF");
    out.clear();
    unicode_case::upper_text(out, "\xC3\x9F\xE2\x82");  // ß then a cut euro sign
    EXPECT_EQ(out, "SS\xE2\x82");
}

TEST(TransformDatetime, DayCountAndSplitAreInverses) {
    struct Case {
        std::int64_t year;
        std::uint32_t month, day, hour, minute;
        double seconds;
    };
    // The last case is t = -1: division that truncates toward zero would put it on day 0,
    // 1970-01-01, instead of the day before.
    for (const Case c :
         {Case{1970, 1, 1, 0, 0, 0}, Case{2000, 2, 29, 23, 59, 59}, Case{0, 1, 1, 0, 0, 0}, Case{1, 3, 1, 12, 0, 0},
          Case{9999, 12, 31, 23, 59, 59}, Case{-4713, 11, 24, 12, 0, 0}, Case{1969, 12, 31, 23, 59, 59}}) {
        const double t = datetime::ymdhms_to_epoch(c.year, c.month, c.day, c.hour, c.minute, c.seconds);
        const datetime::CalendarParts p = datetime::epoch_to_parts(t);
        EXPECT_EQ(p.year, c.year);
        EXPECT_EQ(p.month, c.month);
        EXPECT_EQ(p.day, c.day);
        EXPECT_EQ(p.hour, c.hour);
        EXPECT_EQ(p.minute, c.minute);
        EXPECT_EQ(p.second, static_cast<std::uint32_t>(c.seconds));
    }
    // The round trip alone would pass if both directions shared a wrong offset, so one absolute
    // value is fixed: 719528 days * 86400.
    EXPECT_EQ(datetime::ymdhms_to_epoch(0, 1, 1, 0, 0, 0), -62167219200.0);
}

TEST(TransformDatetime, OverflowGivesNaNAndInfinitiesSplit) {
    EXPECT_TRUE(std::isnan(datetime::ymdhms_to_epoch(I64_MAX, 1, 1, 0, 0, 0)));
    EXPECT_TRUE(std::isnan(datetime::ymdhms_to_epoch(I64_MIN, 1, 1, 0, 0, 0)));
    // The year itself fits in 64 bits, but 3e11 years are about 9.47e18 seconds, past the limit of
    // about 9.22e18.
    EXPECT_TRUE(std::isnan(datetime::ymdhms_to_epoch(300'000'000'000, 1, 1, 0, 0, 0)));
    EXPECT_TRUE(std::isnan(datetime::parse_datetime("99999999999999999999-01-01")));
    EXPECT_TRUE(std::isnan(datetime::parse_datetime("2024-99999999999-01")));
    // 4294967295 is the largest 32-bit unsigned value: fields that fit are accepted even far
    // outside the calendar, while the larger month above gives NaN.
    EXPECT_FALSE(std::isnan(datetime::parse_datetime("2024-4294967295-4294967295T4294967295:4294967295")));
    const datetime::CalendarParts up = datetime::epoch_to_parts(INFINITY);
    const datetime::CalendarParts down = datetime::epoch_to_parts(-INFINITY);
    // About 292 billion years is what 2^63 seconds span, so an infinity lands near that end and
    // its other parts stay in their usual ranges.
    EXPECT_GT(up.year, 292'000'000'000);
    EXPECT_LT(down.year, -292'000'000'000);
    EXPECT_LE(down.hour, 23u);
    EXPECT_LE(down.weekday, 6u);
    EXPECT_GE(down.day_of_year, 1u);
}

TEST(TransformElementwise, RoundingFactorsAtTheEnds) {
    EXPECT_EQ(elementwise::round_factor(0), 1.0);
    EXPECT_EQ(elementwise::round_factor(3), 1000.0);
    EXPECT_EQ(elementwise::round_factor(-2), 0.01);
    EXPECT_TRUE(std::isinf(elementwise::round_factor(std::numeric_limits<std::int32_t>::max())));
    EXPECT_EQ(elementwise::round_factor(std::numeric_limits<std::int32_t>::min()), 0.0);
    // A half goes up to 3 here; rounding to even would give 2.
    EXPECT_EQ(elementwise::round_to(2.5, 1.0), 3.0);
    // The product 1e300 * 1e300 overflows to infinity, yet the value must come back unchanged.
    EXPECT_EQ(elementwise::round_to(1e300, 1e300), 1e300);
    EXPECT_TRUE(std::signbit(elementwise::round_to(-5.0, 0.0)));
}

TEST(TransformDerive, ShiftByExtremePeriods) {
    const std::vector<double> v = {1, 2, 3};
    // I64_MIN has no positive counterpart, so negating it overflows; I64_MIN + 1 is the lowest
    // that can be negated. A shift of 3 or -3 is the smallest that leaves no row of three.
    for (std::int64_t p : {I64_MAX, I64_MIN, I64_MIN + 1, std::int64_t{3}, std::int64_t{-3}}) {
        for (double x : shift_values(v, p)) EXPECT_TRUE(std::isnan(x)) << p;
    }
    EXPECT_EQ(shift_values(v, -2)[0], 3.0);
}

TEST(TransformDerive, ShiftTextsByAnyPeriod) {
    const Series abc = str_series({"a", "b", "c"});
    struct Case {
        std::int64_t periods;
        generic::TextViews want;
    };
    const Case cases[] = {{1, {"", "a", "b"}},        {-1, {"b", "c", ""}},      {0, {"a", "b", "c"}},
                          {2, {"", "", "a"}},         {3, {"", "", ""}},         {-3, {"", "", ""}},
                          {I64_MAX, {"", "", ""}},    {I64_MIN, {"", "", ""}},   {I64_MIN + 1, {"", "", ""}}};
    for (const Case& c : cases) EXPECT_EQ(shift_texts(*abc.str_buffer(), c.periods).cells, c.want) << c.periods;
    // Long enough for several pieces: every cell comes from its own row.
    std::vector<std::string> many(100'003);
    // Every text differs, so a cell taken from a wrong row cannot match by chance.
    for (std::size_t i = 0; i < many.size(); ++i) many[i] = "t" + std::to_string(i);
    const Series long_texts = str_series(many);
    for (std::int64_t p : {std::int64_t{7}, std::int64_t{-4099}}) {
        const StrCells got = shift_texts(*long_texts.str_buffer(), p);
        ASSERT_EQ(got.cells.size(), many.size());
        for (std::size_t i = 0; i < many.size(); ++i) {
            // With p = 7, row 10 takes row 3 and rows 0 to 6 are empty; with p = -4099, row 0
            // takes row 4099 and the last 4099 rows are empty.
            const std::int64_t from = static_cast<std::int64_t>(i) - p;
            const bool inside = from >= 0 && from < static_cast<std::int64_t>(many.size());
            const std::string_view want = inside ? std::string_view(many[static_cast<std::size_t>(from)]) : "";
            ASSERT_EQ(got.cells[i], want) << p << " " << i;
        }
    }
}

TEST(TransformDerive, ExtremesAreTheSameOnAnySplit) {
    // Many equal values: the cut falls among them and the earlier rows win.
    std::vector<double> v(200'000);
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = (i % 7 == 0) ? NAN : static_cast<double>(i % 50);
    const std::vector<std::uint64_t> top = extreme_rows(v, 10, true);
    ASSERT_EQ(top.size(), 10u);
    std::vector<std::uint64_t> expected;
    // The largest value, 49, stands at rows 49, 99, 149 and so on, but rows 49 and 399 are
    // multiples of 7 and hold NaN, so the ten expected rows run from 99 to 599.
    for (std::uint64_t i = 0; expected.size() < 10; ++i) {
        if (i % 7 != 0 && i % 50 == 49) expected.push_back(i);
    }
    EXPECT_EQ(top, expected);
    // Asking for 5 of 3 rows gives all 3: the number first, then the NaN rows in their own order.
    const std::vector<std::uint64_t> all = extreme_rows(std::vector<double>{NAN, 1, NAN}, 5, false);
    EXPECT_EQ(all, (std::vector<std::uint64_t>{1, 0, 2}));
}

}  // namespace
}  // namespace tarn::dframe
