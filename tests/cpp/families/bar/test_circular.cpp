/*
 * Draws bars as strokes pointing outward from an inner circle and checks their coordinates,
 * colours, widths and names in the page text. The three flags of render switch on, in order, the
 * names around the outside, the value rings and the grouping by colour group. Angles start at the
 * top and run clockwise, each bar standing in the middle of its own sector. Most tests build a
 * small request, render it and pick out the bars or names through two helpers.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "families/bar/bar_page_probe.h"
#include "services/plot/statistical/bar/circular_common.h"

namespace bar = tarn::bar;
using tarn_test::bar_spec;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;
using Strings = std::vector<std::string>;
using Doubles = std::vector<double>;

namespace {

// Only bars carry data-idx, so other lines on the page are left out.
std::vector<tarn_test::Element> strokes(const std::string& page) { return elements(page, "line", "data-idx="); }
// Names are recognised by their fill colour alone; the ring values use a different one.
std::vector<tarn_test::Element> names(const std::string& page) { return elements(page, "text", "fill=\"#475569\""); }

bar::BarSpec months() { return bar_spec({"A", "B", "C", "D", "E", "F", "G", "H"}, {24, 38, 17, 42, 29, 33, 20, 15}); }

TEST(BarCircular, EightBarsWithRingsAndNames) {
    const std::string page = bar::circular_common::render(months(), true, true, false);
    EXPECT_EQ(tarn_test::data_tw(page), "0,0,900,480");
    EXPECT_EQ(elements(page, "rect", "class=\"tw-bg\"").size(), 2u);
    const auto rings = elements(page, "circle");
    // The rings stand at quarters of the way from the inner circle, radius 52.42, to the outer one
    // at 201.60, which is a spacing of 37.30. Their texts are the same quarters of the largest
    // value, 42.
    EXPECT_EQ(column(rings, "r"), (Strings{"89.71", "127.01", "164.30", "201.60"}));
    EXPECT_EQ(column(rings, "cy"), Strings(4, "250.00"));
    EXPECT_EQ(texts(elements(page, "text", "fill=\"#64748b\"")), (Strings{"10.50", "21.00", "31.50", "42.00"}));

    const auto b = strokes(page);
    ASSERT_EQ(b.size(), 8u);
    // Eight bars take 45 degrees each, so the first is centred 22.5 degrees past the top. It
    // starts on the inner circle at 450 + 52.42 * sin(22.5) = 470.06 and reaches 24/42 of the way
    // to the outer ring, radius 137.66.
    EXPECT_EQ(b[0]["x1"], "470.06");
    EXPECT_EQ(b[0]["y1"], "201.57");
    EXPECT_EQ(b[0]["x2"], "502.68");
    EXPECT_EQ(b[0]["y2"], "122.82");
    EXPECT_EQ(b[0]["stroke"], "#636efa");
    EXPECT_EQ(b[1]["stroke"], "#ef553b");
    EXPECT_EQ(b[0]["data-v"], "24.00");
    EXPECT_EQ(b[0]["data-lbl"], "A");
    EXPECT_EQ(column(b, "stroke-width"), Strings(8, "26.00"));  // 33.76, held to 26

    const auto n = names(page);
    ASSERT_EQ(n.size(), 8u);
    // Names stand 16 px outside the outer ring, at radius 217.60. The baseline is 3 px below the
    // point the text turns about, hence 51.96 against 48.96.
    EXPECT_EQ(n[0]["x"], "533.27");
    EXPECT_EQ(n[0]["y"], "51.96");
    EXPECT_EQ(n[0]["transform"], "rotate(-67.50 533.27 48.96)");
    EXPECT_EQ(n[0]["text-anchor"], "start");
    // Bar 5 is centred 247.5 degrees past the top, in the left half.
    EXPECT_EQ(n[5]["text-anchor"], "end");  // the left half turns its names round
}

TEST(BarCircular, GroupedKeepsGroupsTogetherWithGaps) {
    bar::BarSpec s =
        bar_spec({"A1", "A2", "A3", "B1", "B2", "B3", "C1", "C2", "C3"}, {24, 38, 17, 42, 29, 33, 20, 15, 27});
    s.color_groups = {"Group A", "Group A", "Group A", "Group B", "Group B",
                      "Group B", "Group C", "Group C", "Group C"};
    // Three gaps of 10.8 degrees leave 327.6 for nine bars, which gives the step of 36.4.
    const auto b = strokes(bar::circular_common::render(s, true, false, true));
    ASSERT_EQ(b.size(), 9u);
    EXPECT_EQ(column(b, "stroke"), (Strings{"#636efa", "#636efa", "#636efa", "#ef553b", "#ef553b", "#ef553b", "#00cc96",
                                            "#00cc96", "#00cc96"}));
    // B1 is centred at 48.2 degrees: one gap of 10.8 and three and a half steps of 36.4 after the top.
    EXPECT_EQ(b[3]["x1"], "484.94");
    EXPECT_EQ(b[3]["y1"], "289.07");
    // C1 has two gaps before it: 6.5 * 36.4 + 2 * 10.8 = 258.2 degrees past the top.
    EXPECT_EQ(b[6]["x1"], "398.69");
    EXPECT_EQ(b[6]["y1"], "260.72");
}

// The third bar moves up beside the first because they share a group, yet data-idx keeps the
// position from the request. With two gaps the step is (360 - 21.6) / 3 = 112.8 degrees, so the
// bars are centred at 56.4, 169.2 and 292.8.
TEST(BarCircular, InterleavedGroupsDrawInGroupOrder) {
    bar::BarSpec s = bar_spec({"p", "q", "r"}, {1, 2, 3});
    s.color_groups = {"x", "y", "x"};
    const auto b = strokes(bar::circular_common::render(s, false, false, true));
    EXPECT_EQ(column(b, "data-idx"), (Strings{"0", "2", "1"}));
    EXPECT_EQ(column(b, "stroke"), (Strings{"#636efa", "#636efa", "#ef553b"}));
    EXPECT_EQ(column(b, "x1"), (Strings{"493.66", "459.82", "401.68"}));
    EXPECT_EQ(column(b, "y1"), (Strings{"220.99", "301.49", "229.69"}));
}

// colours lists the expected stroke of each of the three bars in page order.
struct GroupingCase {
    Strings color_groups;
    bool grouped;
    Strings colours;
};

class BarCircularGrouping : public ::testing::TestWithParam<GroupingCase> {};

// Grouping needs the flag and exactly as many groups as bars. A list of two or four groups for
// three bars is ignored as a whole, and each bar then takes its own palette colour.
TEST_P(BarCircularGrouping, OnlyWithOneGroupPerBar) {
    bar::BarSpec s = bar_spec({"a", "b", "c"}, {1, 2, 3});
    s.color_groups = GetParam().color_groups;
    const auto b = strokes(bar::circular_common::render(s, false, false, GetParam().grouped));
    EXPECT_EQ(column(b, "stroke"), GetParam().colours);
}

INSTANTIATE_TEST_SUITE_P(Table, BarCircularGrouping,
                         ::testing::Values(GroupingCase{{"g", "h"}, true, {"#636efa", "#ef553b", "#00cc96"}},
                                           GroupingCase{{"g", "h", "h", "g"}, true, {"#636efa", "#ef553b", "#00cc96"}},
                                           GroupingCase{{"g", "g", "g"}, true, {"#636efa", "#636efa", "#636efa"}},
                                           GroupingCase{{"g", "g", "g"}, false, {"#636efa", "#ef553b", "#00cc96"}}));

TEST(BarCircular, SingleBarPointsDown) {
    // The single sector spans the full circle, so its middle lies 180 degrees from the top.
    const std::string page = bar::circular_common::render(bar_spec({"solo"}, {5}), true, false, false);
    const auto b = strokes(page);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0]["x1"], "450.00");
    // The ring drawn smaller, so that the name written down from it stays
    // inside the picture.
    EXPECT_EQ(b[0]["y1"], "300.02");
    // The first 13 characters cover the angle and the space after it, leaving out the turning
    // point.
    EXPECT_EQ(names(page)[0]["transform"].substr(0, 13), "rotate(90.00 ");
}

struct WidthCase {
    std::size_t bars;
    const char* stroke_width;
};

class BarCircularStroke : public ::testing::TestWithParam<WidthCase> {};

// The width is 0.82 of a bar's share of the inner circle, about 270.06 / n. That gives 3.03 for 89
// bars and 9.00 for 30; 10 bars would get 27.01 and are held to 26, and 400 bars are held to 3.
TEST_P(BarCircularStroke, HeldBetweenThreeAndTwentySix) {
    const std::size_t n = GetParam().bars;
    const auto b = strokes(bar::circular_common::render(bar_spec(Strings(n, "x"), Doubles(n, 1)), false, false, false));
    // at() throws when no bar was drawn, where [] would be undefined.
    EXPECT_EQ(b.at(0)["stroke-width"], GetParam().stroke_width);
}

INSTANTIATE_TEST_SUITE_P(Table, BarCircularStroke,
                         ::testing::Values(WidthCase{10, "26.00"}, WidthCase{30, "9.00"}, WidthCase{89, "3.03"},
                                           WidthCase{90, "3.00"}, WidthCase{400, "3.00"}));

TEST(BarCircular, ValuesAtOrBelowZeroAndNaNStayOnTheInnerCircle) {
    const auto b = strokes(bar::circular_common::render(
        bar_spec({"neg", "nan", "pos"}, {-3, std::numeric_limits<double>::quiet_NaN(), 2}), false, false, false));
    ASSERT_EQ(b.size(), 3u);
    // Such a bar is still written, with both ends at the same point, so the indexes of the others
    // do not shift. Its data-v keeps the value from the request.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(b[i]["x1"], b[i]["x2"]);
        EXPECT_EQ(b[i]["y1"], b[i]["y2"]);
    }
    EXPECT_EQ(b[0]["data-v"], "-3.00");
}

TEST(BarCircular, NoBarsNoRingsNoValuesYetStillAPage) {
    // The bar count is the shorter of labels and values, and with none the result is an empty
    // string.
    EXPECT_EQ(bar::circular_common::render(bar_spec({"a"}, {}), true, true, false), "");
    EXPECT_EQ(bar::circular_common::render(bar_spec({}, {1}), true, true, false), "");
    // Five labels and three values: three bars.
    const std::string page =
        bar::circular_common::render(bar_spec({"a", "b", "c", "d", "e"}, {0, 0, 0}), false, true, false);
    EXPECT_EQ(strokes(page).size(), 3u);
    EXPECT_TRUE(names(page).empty());
    // With all values zero there is no largest value to divide by, yet the rings are drawn and
    // each is marked 0.00.
    EXPECT_EQ(texts(elements(page, "text", "fill=\"#64748b\"")), (Strings{"0.00", "0.00", "0.00", "0.00"}));
    // No title: "Chart" in the title element, no heading.
    EXPECT_NE(page.find("<title>Chart</title>"), std::string::npos);
    EXPECT_TRUE(elements(page, "text", "class=\"tw-ttl\"").empty());
}

// Names of at most fourteen bytes are written as they are; where one is
// longer, all are written whole, for the page to fit them once laid out.
TEST(BarCircular, NamesLongerThanFourteenBytesFittedByThePage) {
    // The limit counts bytes: the third name has 14 characters but takes 15 bytes, because its
    // last letter needs two.
    const std::string page = bar::circular_common::render(
        bar_spec({"abcdefghijklmnopqrst", "fourteen bytes", "abcdefghijklm\xc3\xa9"}, {1, 2, 3}), true, false, false);
    EXPECT_EQ(texts(names(page)), (Strings{"abcdefghijklmnopqrst", "fourteen bytes", "abcdefghijklm\xc3\xa9"}));
    // The fitting script follows the picture, so the names exist when it runs. A page with only
    // short names goes without it.
    EXPECT_NE(page.find("</svg><script data-tw-names=\".tw-nm\">"), std::string::npos);
    const std::string short_names =
        bar::circular_common::render(bar_spec({"fourteen bytes", "cd"}, {1, 2}), true, false, false);
    EXPECT_EQ(texts(names(short_names)), (Strings{"fourteen bytes", "cd"}));
    EXPECT_EQ(short_names.find("data-tw-names"), std::string::npos);
}

}  // namespace
