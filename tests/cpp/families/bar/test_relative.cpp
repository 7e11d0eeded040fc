/*
 * Checks stacked columns in which every value is drawn as its share of the column, with positive
 * and negative values stacked to either side of a zero line. Specs built from series lists are
 * rendered, and the segments are read back category by category, series by series within each. The
 * tests cover the pixel edges of the segments, the rounding of the per cent labels, and the
 * different treatment of missing, zero and non-finite values. The remaining ones check when
 * optional parts such as the legend or rounded corners are written.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "families/bar/bar_page_probe.h"
#include "families/bar/series_spec.h"
#include "services/plot/statistical/bar/relative.h"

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

std::vector<tarn_test::Element> ticks(const std::string& page) { return elements(page, "text", "class=\"tw-yt\""); }
// Reading with at(0) throws when the line is absent, so a test fails cleanly instead of reading
// beyond an empty list.
tarn_test::Element zero_line(const std::string& page) { return elements(page, "line", "stroke=\"#94a3b8\"").at(0); }

TEST(BarRelative, OneSegmentFillsTheColumn) {
    const std::string page = bar::relative::render(series_spec({"A"}, {{"S", {5}}}));
    EXPECT_EQ(tarn_test::data_tw(page), "56,42,684,386");
    const auto b = bars(page);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0]["y"], "42");
    EXPECT_EQ(b[0]["height"], "386");
    EXPECT_EQ(b[0]["x"], "125");  // centre 398, width int(0.8 * 684) = 547
    EXPECT_EQ(b[0]["width"], "547");
    EXPECT_EQ(b[0]["data-v"], "100%");
    EXPECT_EQ(b[0]["data-lbl"], "S &#8212; A");
    EXPECT_EQ(b[0]["stroke-width"], "0.5");
    EXPECT_EQ(texts(ticks(page)), (Strings{"0.00", "20.00", "40.00", "60.00", "80.00", "100.00"}));
    EXPECT_EQ(zero_line(page)["y1"], "428");  // on the x axis
    const auto caption = elements(page, "text", "fill=\"#475569\"");
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_EQ(caption[0]["x"], "398");
    EXPECT_EQ(caption[0]["y"], "444");
}

TEST(BarRelative, NegativeValuesTurnTheWholeAxis) {
    // Category A: 30 and 70 share the upper half, -10 fills the lower half.
    const std::string page =
        bar::relative::render(series_spec({"A", "B"}, {{"a", {30, 1}}, {"b", {-10, 1}}, {"c", {70, 2}}}));
    // Five steps across -100 to 100 are 40 each, so no tick falls on zero and the zero line has to
    // mark it.
    EXPECT_EQ(texts(ticks(page)), (Strings{"-100.00", "-60.00", "-20.00", "20.00", "60.00", "100.00"}));
    EXPECT_EQ(zero_line(page)["y1"], "235");
    const auto b = bars(page);
    ASSERT_EQ(b.size(), 6u);
    // Each sign is summed on its own: -10 is the only negative value of A and so makes up 100% of
    // its side. Category B has no negative value, yet it uses the same halved axis.
    EXPECT_EQ(column(b, "data-v"), (Strings{"30%", "100%", "70%", "25%", "25%", "50%"}));
    EXPECT_EQ(column(b, "y"), (Strings{"177", "235", "42", "186", "138", "42"}));
    // Edges are cut to whole pixels and heights taken as their differences, so segments meet
    // without gaps. In B the edges 186.75, 138.5 and 42 become 186, 138 and 42, which gives
    // heights of 49, 48 and 96, together the full 193.
    EXPECT_EQ(column(b, "height"), (Strings{"58", "193", "135", "49", "48", "96"}));
}

struct ShareCase {
    std::vector<double> values;  // one category, one series per value
    Strings labels;              // data-v of the segments drawn
};

class BarRelativeShares : public ::testing::TestWithParam<ShareCase> {};

TEST_P(BarRelativeShares, WholePerCentsTiesToEven) {
    std::vector<bar::NamedSeries> series;
    for (const double v : GetParam().values) series.push_back({"s", {v}});
    EXPECT_EQ(column(bars(bar::relative::render(series_spec({"A"}, series))), "data-v"), GetParam().labels);
}

// The nonzero values of a case add up to 100 in size, so each is its own per cent. Ties go to the
// even number: 12.5 gives 12 and 37.5 gives 38. A share of 0.6 stays blank although it would round
// to 1.
INSTANTIATE_TEST_SUITE_P(Table, BarRelativeShares,
                         ::testing::Values(ShareCase{{12.5, 87.5}, {"12%", "88%"}}, ShareCase{{0.6, 99.4}, {"", "99%"}},
                                           ShareCase{{-37.5, -62.5}, {"38%", "62%"}}, ShareCase{{0, 0}, {"", ""}}));

TEST(BarRelative, MissingAndZeroValuesDrawAThinSegment) {
    const auto b = bars(bar::relative::render(series_spec({"A", "B"}, {{"a", {4}}, {"b", {0, 4}}})));
    ASSERT_EQ(b.size(), 4u);
    // a has no value for B, b has a zero for A: both one pixel high, no label.
    EXPECT_EQ(column(b, "height"), (Strings{"386", "1", "1", "386"}));
    EXPECT_EQ(column(b, "data-v"), (Strings{"100%", "", "", "100%"}));
}

TEST(BarRelative, NonFiniteValuesDrawNothingButKeepTheNumbering) {
    const auto b = bars(bar::relative::render(series_spec({"A"}, {{"a", {NaN}}, {"b", {INF}}, {"c", {2}}})));
    // NaN and infinity are left out of the sum too, so the 2 that remains is the whole column.
    // Missing values, in contrast, still draw a thin segment.
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0]["data-idx"], "2");
    EXPECT_EQ(b[0]["data-series"], "2");
    // The third palette colour shows that skipped series keep their place in the numbering.
    EXPECT_EQ(b[0]["fill"], "#00cc96");
    EXPECT_EQ(b[0]["data-v"], "100%");
}

struct RadiusCase {
    std::int32_t corner_radius;
    const char* rx;
};

class BarRelativeCorners : public ::testing::TestWithParam<RadiusCase> {};

TEST_P(BarRelativeCorners, OnlyAPositiveRadiusIsWritten) {
    bar::BarSpec s = series_spec({"A"}, {{"a", {1}}});
    s.corner_radius = GetParam().corner_radius;
    EXPECT_EQ(bars(bar::relative::render(s))[0]["rx"], GetParam().rx);
}

// The probe reports an absent attribute as <missing>, so the first two cases say that rx is not
// written at all.
INSTANTIATE_TEST_SUITE_P(Table, BarRelativeCorners,
                         ::testing::Values(RadiusCase{0, "<missing>"}, RadiusCase{-3, "<missing>"},
                                           RadiusCase{4, "4"}));

TEST(BarRelative, LegendOnlyWhenAsked) {
    bar::BarSpec s = series_spec({"A"}, {{"a", {1}}, {"b", {1}}});
    EXPECT_TRUE(elements(bar::relative::render(s), "g", "data-legend=").empty());
    s.legend_position = "top";
    EXPECT_EQ(elements(bar::relative::render(s), "g", "data-legend=").size(), 2u);
}

TEST(BarRelative, NothingToDraw) {
    EXPECT_EQ(bar::relative::render(series_spec({}, {{"a", {1}}})), "");
    // This picture reads the series list only; plain values without series give an empty page
    // text.
    bar::BarSpec values_only = series_spec({"A", "B"}, {});
    values_only.values = {1, 2};
    EXPECT_EQ(bar::relative::render(values_only), "");
}

TEST(BarRelative, HoverSlotsPassThrough) {
    bar::BarSpec s = series_spec({"A"}, {{"a", {1}}});
    s.hover.push_back({.title = "slot zero"});
    EXPECT_NE(bar::relative::render(s).find("\"title\":\"slot zero\""), std::string::npos);
}

}  // namespace
