/*
 * Renders bar charts whose categories are gathered under outer names, and checks the bars, ticks,
 * brackets and captions found in the page. Specs with series give a group of bars per category,
 * while specs without series fall back to the plain values, one bar per category. The two paths
 * differ in how they treat values that are not finite, so each has its own test. Pixel results are
 * whole numbers, mostly cut off instead of rounded, and the expected strings depend on that.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "families/bar/bar_page_probe.h"
#include "families/bar/series_spec.h"
#include "services/plot/statistical/bar/multicategory.h"

namespace bar = tarn::bar;
using tarn_test::bars;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::series_spec;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

// Brackets are told from other lines by their stroke colour alone, so a grid or axis line in the
// same colour would be counted with them.
std::vector<tarn_test::Element> brackets(const std::string& page) {
    return elements(page, "line", "stroke=\"#94a3b8\"");
}
std::vector<tarn_test::Element> super_captions(const std::string& page) {
    return elements(page, "text", "font-weight=\"600\"");
}
std::vector<tarn_test::Element> ticks(const std::string& page) { return elements(page, "text", "class=\"tw-yt\""); }

// Two neighbouring categories share each outer name, so four categories should yield two brackets.
// The largest value, 52, is in the last bar, which lets the first test check the full plot height
// there.
bar::BarSpec quarters() {
    bar::BarSpec s = series_spec({"Q1", "Q2", "Q3", "Q4"}, {{"2023", {31, 35, 38, 44}}, {"2024", {40, 43, 47, 52}}});
    s.super_categories = {"H1", "H1", "H2", "H2"};
    return s;
}

TEST(BarMulticategory, TwoSeriesUnderTwoHalves) {
    const std::string page = bar::multicategory::render(quarters());
    EXPECT_EQ(tarn_test::data_tw(page), "56,42,684,368");
    const auto b = bars(page);
    ASSERT_EQ(b.size(), 8u);
    // Step int(145.35 / 2) = 72, bars 70 wide from the group start cx - 72 = 69.
    EXPECT_EQ(column(b, "x")[0], "69");
    // Bars come category by category, so the second one is Q1 of 2024, one step of 72 right of the
    // first. A step is 2 pixels wider than a bar, which leaves the gap between them.
    EXPECT_EQ(column(b, "x")[1], "141");
    EXPECT_EQ(column(b, "width"), Strings(8, "70"));
    EXPECT_EQ(b[0]["data-idx"], "0");
    EXPECT_EQ(b[1]["data-idx"], "1");
    EXPECT_EQ(b[1]["data-lbl"], "2024");
    EXPECT_EQ(b[1]["data-group"], "2024");
    EXPECT_EQ(b[7]["height"], "368");  // 52 tops the axis
    EXPECT_EQ(b[7]["y"], "42");
    EXPECT_EQ(b[0]["data-v"], "31.00");
    EXPECT_EQ(texts(ticks(page)).back(), "52.00");

    const auto lines = brackets(page);
    ASSERT_EQ(lines.size(), 2u);
    // Each half covers two slots of 684 / 4 = 171 pixels, from 56 to 398. The bracket is drawn in
    // by 4 pixels at both ends, giving 60 and 394, and the caption is centred at 56 + 171 = 227.
    EXPECT_EQ(lines[0]["x1"], "60");
    EXPECT_EQ(lines[0]["x2"], "394");
    EXPECT_EQ(lines[0]["y1"], "442");
    const auto outer = super_captions(page);
    EXPECT_EQ(texts(outer), (Strings{"H1", "H2"}));
    EXPECT_EQ(outer[0]["x"], "227");
    EXPECT_EQ(outer[0]["y"], "460");
    EXPECT_NE(page.find("var data=[]"), std::string::npos);
}

TEST(BarMulticategory, PlainValuesWithoutSeries) {
    bar::BarSpec s = series_spec({"A", "B"}, {});
    s.values = {5, -2};
    s.legend_position = "right";
    const std::string page = bar::multicategory::render(s);
    // A legend position is set, but without series no legend is drawn and no room is kept for it:
    // the plot is 844 wide here against 684 in the test above.
    EXPECT_EQ(tarn_test::data_tw(page), "56,42,844,368");
    const auto b = bars(page);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(column(b, "width"), (Strings{"237", "237"}));
    EXPECT_EQ(column(b, "x"), (Strings{"149", "571"}));
    EXPECT_EQ(column(b, "data-lbl"), (Strings{"A", "B"}));
    EXPECT_EQ(column(b, "fill"), (Strings{"#636efa", "#ef553b"}));
    EXPECT_EQ(b[1]["data-v"], "-2.00");
    // Axis -2.5 .. 5 in six steps of 1.25: the zero line at 42 + int(368 * 5 / 7.5),
    // 5 standing 245 up from it and -2 hanging int(368 * 2 / 7.5) = 98 down.
    EXPECT_EQ(texts(ticks(page)), (Strings{"-2.50", "-1.25", "0.00", "1.25", "2.50", "3.75", "5.00"}));
    EXPECT_EQ(column(b, "y"), (Strings{"42", "287"}));
    EXPECT_EQ(column(b, "height"), (Strings{"245", "98"}));
    const auto zero = elements(page, "line", "tw-ax-zero");
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_EQ(zero[0]["y2"], "287");
    EXPECT_TRUE(elements(page, "g", "data-legend=").empty());
    EXPECT_TRUE(brackets(page).empty());
}

TEST(BarMulticategory, NoSeriesAndNoValues) {
    const std::string page = bar::multicategory::render(series_spec({"A", "B", "C"}, {}));
    const auto b = bars(page);
    ASSERT_EQ(b.size(), 3u);
    // Missing values are drawn as bars one pixel high on the bottom edge, 42 + 368 = 410, and the
    // axis still gets a usable range with 1.00 at its top.
    EXPECT_EQ(column(b, "height"), Strings(3, "1"));
    EXPECT_EQ(column(b, "y"), Strings(3, "410"));
    EXPECT_EQ(texts(ticks(page)).back(), "1.00");
}

TEST(BarMulticategory, RunsAreNeighboursOnly) {
    bar::BarSpec s = series_spec({"a", "b", "c", "d"}, {{"s", {1, 2, 3, 4}}});
    // The second H1 is not joined to the first because H2 lies between them. The run with the
    // empty name gets a bracket too, hence four.
    s.super_categories = {"H1", "H2", "H1"};  // d, past the end, has the empty name
    const std::string page = bar::multicategory::render(s);
    EXPECT_EQ(texts(super_captions(page)), (Strings{"H1", "H2", "H1", ""}));
    EXPECT_EQ(brackets(page).size(), 4u);
}

TEST(BarMulticategory, NonFiniteValuesLeaveAGapAndKeepOffsets) {
    const auto b = bars(bar::multicategory::render(series_spec({"A"}, {{"s", {NaN}}, {"t", {2}}})));
    ASSERT_EQ(b.size(), 1u);
    // The NaN bar is left out but its number and place are not passed on, so t stays the second
    // bar of its group.
    EXPECT_EQ(b[0]["data-idx"], "1");
    EXPECT_EQ(b[0]["x"], "398");  // group start 398 - 290, plus one step of 290
}

TEST(BarMulticategory, NegativeSeriesHangFromTheTopWhenNothingIsAbove) {
    // Only negative values: the axis runs -3 .. 0 and the bars hang from the
    // zero line at the plot's top, as long as their ticks say.
    const std::string page = bar::multicategory::render(series_spec({"A"}, {{"s", {-1}}, {"t", {-3}}}));
    EXPECT_EQ(texts(ticks(page)).front(), "-3.00");
    EXPECT_EQ(texts(ticks(page)).back(), "0.00");
    const auto b = bars(page);
    // The shorter bar is int(368 * 1 / 3) = 122 and the longer one takes all 368. Both start at y
    // 42, since a bar below zero grows downward from the line.
    EXPECT_EQ(column(b, "height"), (Strings{"122", "368"}));
    EXPECT_EQ(column(b, "y"), (Strings{"42", "42"}));
    EXPECT_EQ(column(b, "data-v"), (Strings{"-1.00", "-3.00"}));
}

TEST(BarMulticategory, SaturatedHeightsStayInRange) {
    // Single bars are not filtered: infinite values saturate their length,
    // held so that both ends of the bar stay 32-bit numbers; the finite
    // -1e308 sets the axis (-1e308 .. 0, zero line at the top, 42).
    bar::BarSpec s = series_spec({"A", "B", "C"}, {});
    s.values = {INF, -INF, -1e308};
    const auto b = bars(bar::multicategory::render(s));
    ASSERT_EQ(b.size(), 3u);
    // For the upward bar the length is the largest 32-bit value and its top is 42 - 2147483647 =
    // -2147483605. The downward bar starts at 42, so its length has to stop at 2147483605 for its
    // lower end, the sum of the two, to be 2147483647.
    EXPECT_EQ(b[0]["y"], "-2147483605");
    EXPECT_EQ(b[0]["height"], "2147483647");
    EXPECT_EQ(b[1]["y"], "42");
    EXPECT_EQ(b[1]["height"], "2147483605");
    EXPECT_EQ(b[2]["y"], "42");
    EXPECT_EQ(b[2]["height"], "368");
}

TEST(BarMulticategory, NothingToDraw) { EXPECT_EQ(bar::multicategory::render(series_spec({}, {{"s", {1}}})), ""); }

}  // namespace
