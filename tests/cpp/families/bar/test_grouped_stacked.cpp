/*
 * Renders pages where each category holds several stacks side by side, and checks how series are
 * assigned to stacks and how the segments are placed. A BarSpec carries the series and a parallel
 * list, offset_groups, whose equal names put series into one stack. Most tests call
 * bar::grouped_stacked::render and read the bars from the page; one calls the grouping function
 * directly. Bars come category by category, and their index is category * series count + series,
 * which the tests use to find a given segment.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "families/bar/bar_page_probe.h"
#include "families/bar/series_spec.h"
#include "services/plot/statistical/bar/grouped_stacked.h"

namespace bar = tarn::bar;
using tarn_test::bars;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::series_spec;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

std::vector<tarn_test::Element> ticks(const std::string& page) { return elements(page, "text", "class=\"tw-yt\""); }

// Four series form two stacks per quarter, one for each year, because offset_groups names the
// stack of the series at the same position. The values rise towards Q4, which makes its 2024
// stack, 17 + 9 = 26, the tallest.
bar::BarSpec quarters() {
    bar::BarSpec s = series_spec({"Q1", "Q2", "Q3", "Q4"}, {{"2023 A", {10, 12, 14, 16}},
                                                            {"2023 B", {5, 6, 7, 8}},
                                                            {"2024 A", {11, 13, 15, 17}},
                                                            {"2024 B", {6, 7, 8, 9}}});
    s.offset_groups = {"2023", "2023", "2024", "2024"};
    return s;
}

TEST(BarGroupedStacked, TwoStacksPerQuarter) {
    const std::string page = bar::grouped_stacked::render(quarters());
    const auto b = bars(page);
    ASSERT_EQ(b.size(), 16u);
    // Slot 171, group room 68.4, bar width int(0.9 * 68.4) = 61.
    EXPECT_EQ(column(b, "x")[0], "77");
    EXPECT_EQ(column(b, "x")[2], "145");
    EXPECT_EQ(column(b, "width"), Strings(16, "61"));
    EXPECT_EQ(column(b, "data-idx")[2], "2");
    // The tallest stack (Q4, 2024: 26) tops the axis; 2024 A of Q4 sits under 2024 B.
    EXPECT_EQ(texts(ticks(page)).back(), "26.00");
    EXPECT_EQ(b[14]["data-lbl"], "2024 A &#8212; Q4");
    EXPECT_EQ(b[14]["y"], "175");  // 42 + int((26 - 17) / 26 * 386)
    EXPECT_EQ(b[14]["height"], "252");
    // The upper segment ends at 42 + 133 = 175, exactly where the one below it starts.
    EXPECT_EQ(b[15]["y"], "42");
    EXPECT_EQ(b[15]["height"], "133");
    // Colours follow the series, not the groups.
    EXPECT_EQ(column(b, "fill")[0], "#636efa");
    EXPECT_EQ(column(b, "fill")[1], "#ef553b");
    EXPECT_EQ(b[0]["data-v"], "10.00");
}

TEST(BarGroupedStacked, GroupNamesPastTheListAreTheSeriesIndex) {
    // Series 2, past the end of [a, 2], is grouped under "2" with series 1.
    const auto groups = bar::grouped_stacked::offset_groups({"a", "2"}, 3);
    // Groups come in the order in which their names first appear, and members lists series
    // indices.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].name, "a");
    EXPECT_EQ(groups[1].name, "2");
    EXPECT_EQ(groups[1].members, (std::vector<std::size_t>{1, 2}));
    // Without offset groups every series stands alone.
    EXPECT_EQ(bar::grouped_stacked::offset_groups({}, 3).size(), 3u);
    // Names compare byte for byte.
    EXPECT_EQ(bar::grouped_stacked::offset_groups({"x", "X", "x"}, 3).size(), 2u);
}

TEST(BarGroupedStacked, AllZeroValues) {
    const std::string page = bar::grouped_stacked::render(series_spec({"A"}, {{"s", {0}}, {"t", {}}}));
    // With nothing above zero the axis top falls back to 1, divided into six steps.
    EXPECT_EQ(texts(ticks(page)), (Strings{"0.00", "0.17", "0.33", "0.50", "0.67", "0.83", "1.00"}));
    const auto b = bars(page);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(column(b, "y"), (Strings{"428", "428"}));
    // Zero is drawn 1 pixel high on the plot's foot at 428. Series t has no value at all and is
    // treated as zero.
    EXPECT_EQ(column(b, "height"), (Strings{"1", "1"}));
}

TEST(BarGroupedStacked, NegativeAndNonFiniteMembersAreSkipped) {
    bar::BarSpec s = series_spec({"A"}, {{"a", {4}}, {"b", {-2}}, {"c", {NaN}}, {"d", {4}}});
    s.offset_groups = {"g", "g", "g", "g"};
    const auto b = bars(bar::grouped_stacked::render(s));
    ASSERT_EQ(b.size(), 2u);
    // Skipped members keep their index but take no room in the stack: 4 + 4 = 8 fills the 386
    // pixels, so each segment is 193 high and d starts at 42, a at 235.
    EXPECT_EQ(column(b, "data-idx"), (Strings{"0", "3"}));
    // d sits right on a.
    EXPECT_EQ(column(b, "y"), (Strings{"235", "42"}));
    EXPECT_EQ(column(b, "height"), (Strings{"193", "193"}));
}

TEST(BarGroupedStacked, GapsCornersAndLegend) {
    bar::BarSpec s = series_spec({"A"}, {{"a", {1}}, {"b", {1}}});
    s.bar_gap = 0;
    s.bargroup_gap = 0;
    s.corner_radius = 3;
    s.legend_position = "bottom";
    const std::string page = bar::grouped_stacked::render(s);
    const auto b = bars(page);
    ASSERT_EQ(b.size(), 2u);
    // Without gaps the two stacks share the whole plot width of 684, 342 each, and touch at 56 +
    // 342 = 398. No offset groups are given, so each series is a stack of its own.
    EXPECT_EQ(column(b, "x"), (Strings{"56", "398"}));
    EXPECT_EQ(column(b, "width"), (Strings{"342", "342"}));
    EXPECT_EQ(column(b, "rx"), (Strings{"3", "3"}));
    EXPECT_EQ(texts(elements(page, "text", "fill=\"#374151\"")), (Strings{"a", "b"}));
}

TEST(BarGroupedStacked, GapsOutsideTheUnitRangeStillDraw) {
    // NaN fails every comparison, so it can slip past a simple range check; only the number of
    // bars is compared here.
    for (const double gap : {-1.0, 2.0, NaN}) {
        bar::BarSpec s = series_spec({"A", "B"}, {{"a", {1, 2}}, {"b", {3, 4}}});
        s.bar_gap = gap;
        s.bargroup_gap = gap;
        EXPECT_EQ(bars(bar::grouped_stacked::render(s)).size(), 4u) << gap;
    }
}

TEST(BarGroupedStacked, NothingToDraw) {
    // Labels and series are both needed; without either the result is an empty string.
    EXPECT_EQ(bar::grouped_stacked::render(series_spec({}, {{"a", {1}}})), "");
    EXPECT_EQ(bar::grouped_stacked::render(series_spec({"A"}, {})), "");
}

}  // namespace
