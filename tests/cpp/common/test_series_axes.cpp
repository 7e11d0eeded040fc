/*
 * Checks the pieces that a chart with a value axis is put together from: the levels with their
 * tick labels and grid lines, the opened plot box, the axis lines with their titles, and the byte
 * count reserved for a page. The drawing tests call one function and read the attributes back out
 * of the frame's page text, so positions are compared as written strings.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/series_axes.h"
#include "support/page_probe.h"

namespace common = tarn::common;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

// In the plot box used below, level k stands at 428 - 386 * k / steps, its label 4 lower and cut
// to a whole pixel: with 5 steps the second label is at 428 - 77.2 + 4 = 354.8, written 354. Its
// text is lo + span * k / steps.
struct LevelCase {
    int steps;
    double lo;
    double span;
    Strings y;      // tick label positions
    Strings ticks;  // their texts
};

class ValueLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(ValueLevels, GridLinesAboveTheBaselineAndATickPerLevel) {
    common::Frame f;
    f.left = 56;
    f.top = 42;
    f.plot_width = 684;
    f.plot_height = 386;
    common::value_levels(f, GetParam().steps, GetParam().lo, GetParam().span, false);
    const auto ticks = elements(f.page, "text", "class=\"tw-yt\"");
    EXPECT_EQ(column(ticks, "y"), GetParam().y);
    EXPECT_EQ(column(ticks, "x"), Strings(ticks.size(), "52"));
    EXPECT_EQ(texts(ticks), GetParam().ticks);
    const auto grid = elements(f.page, "line", "class=\"tw-gl\"");
    // There are steps + 1 ticks but only steps lines, because the lowest level is the baseline
    // itself.
    EXPECT_EQ(grid.size(), static_cast<std::size_t>(GetParam().steps));
    EXPECT_EQ(column(grid, "x2"), Strings(grid.size(), "740"));
    EXPECT_EQ(column(grid, "style"), Strings(grid.size(), "display:none"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ValueLevels,
    ::testing::Values(LevelCase{5, 0, 100, {"432", "354", "277", "200", "123", "46"},
                                {"0.00", "20.00", "40.00", "60.00", "80.00", "100.00"}},
                      LevelCase{5, -100, 200, {"432", "354", "277", "200", "123", "46"},
                                {"-100.00", "-60.00", "-20.00", "20.00", "60.00", "100.00"}},
                      LevelCase{6, 0, 5, {"432", "367", "303", "239", "174", "110", "46"},
                                {"0.00", "0.83", "1.67", "2.50", "3.33", "4.17", "5.00"}},
                      LevelCase{6, 0, 6000, {"432", "367", "303", "239", "174", "110", "46"},
                                {"0", "1000", "2000", "3000", "4000", "5000", "6000"}}));

TEST(SeriesAxes, OpenPlotHoldsHugeSizesToThirtyTwoBits) {
    common::Frame f = common::open_plot("t", 10, 10, 56, 42, std::int64_t{1} << 40, -(std::int64_t{1} << 40), 0);
    EXPECT_EQ(tarn_test::data_tw(f.page), "56,42,2147483647,-2147483648");
    const auto title = elements(f.page, "text", "class=\"tw-ttl\"");
    ASSERT_EQ(title.size(), 1u);
    // Half of the width after it was held to 32 bits, 1073741823, plus the left edge of 56.
    EXPECT_EQ(title[0]["x"], "1073741879");
}

TEST(SeriesAxes, AxesBlock) {
    common::Frame f;
    f.left = 56;
    f.top = 42;
    f.plot_width = 684;
    f.plot_height = 386;
    f.height = 480;
    // The empty y title leaves its text element out altogether. The x title is centred at 56 + 684
    // / 2 = 398, 4 above the bottom of the frame.
    common::axes_block(f, "x title", "");
    EXPECT_EQ(elements(f.page, "line", "class=\"tw-ax-").size(), 2u);
    const auto x = elements(f.page, "text", "class=\"tw-xl\"");
    ASSERT_EQ(x.size(), 1u);
    EXPECT_EQ(x[0]["x"], "398");
    EXPECT_EQ(x[0]["y"], "476");
    EXPECT_TRUE(elements(f.page, "text", "class=\"tw-yl\"").empty());
}

struct ReserveCase {
    std::uint64_t marks;
    std::uint64_t each;
    std::uint64_t fixed;
    std::uint64_t bytes;
};

class PageReserve : public ::testing::TestWithParam<ReserveCase> {};

TEST_P(PageReserve, SixtyFourBitsAndCapped) {
    EXPECT_EQ(common::page_reserve(GetParam().marks, GetParam().each, GetParam().fixed), GetParam().bytes);
}

// The reserve is marks * each + fixed up to a cap: 20 * 260 + 18096 = 23296. A hundred million
// marks need 26,000,000,000 bytes, beyond 32 bits, and 1 + UINT64_MAX would wrap to 0 in 64 bits;
// both must give the cap.
INSTANTIATE_TEST_SUITE_P(Table, PageReserve,
                         ::testing::Values(ReserveCase{20, 260, 18096, 23296}, ReserveCase{0, 260, 18096, 18096},
                                           ReserveCase{1'000'000, 260, 18096, 260'018'096},
                                           ReserveCase{100'000'000, 260, 18096, common::PAGE_RESERVE_CAP},
                                           ReserveCase{UINT64_MAX, 2, 1, common::PAGE_RESERVE_CAP},
                                           ReserveCase{1, 1, UINT64_MAX, common::PAGE_RESERVE_CAP}));

}  // namespace
