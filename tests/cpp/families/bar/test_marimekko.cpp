#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "families/bar/bar_page_probe.h"
#include "families/bar/series_spec.h"
#include "services/plot/statistical/bar/marimekko.h"
#include "support/scaled_pages.h"

namespace bar = tarn::bar;
using tarn_test::bars;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::series_spec;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

std::vector<tarn_test::Element> width_captions(const std::string& page) {
    return elements(page, "text", "fill=\"#64748b\"");
}
// The values on the segments, in whatever ink reads on each.
std::vector<tarn_test::Element> value_labels(const std::string& page) {
    return elements(page, "text", "font-weight=\"600\"");
}

bar::BarSpec regions(std::vector<double> widths) {
    bar::BarSpec s = series_spec({"North", "South", "East", "West"}, {{"P", {1, 1, 1, 1}}});
    s.widths = std::move(widths);
    return s;
}

struct WidthCase {
    std::vector<double> widths;
    Strings x;
    Strings width;
    Strings captions;
};

class BarMarimekkoWidths : public ::testing::TestWithParam<WidthCase> {};

TEST_P(BarMarimekkoWidths, FollowTheirShareOfTheWidthSum) {
    const std::string page = bar::marimekko::render(regions(GetParam().widths));
    const auto b = bars(page);
    EXPECT_EQ(column(b, "x"), GetParam().x);
    EXPECT_EQ(column(b, "width"), GetParam().width);
    EXPECT_EQ(texts(width_captions(page)), GetParam().captions);
}

INSTANTIATE_TEST_SUITE_P(Table, BarMarimekkoWidths,
                         ::testing::Values(
                             // The third column starts at 475: the running fraction times 684 falls just below 420.
                             WidthCase{{2.0, 1.5, 1.0, 1.2},
                                       {"56", "296", "475", "595"},
                                       {"240", "180", "120", "144"},
                                       {"w=2.00", "w=1.50", "w=1.00", "w=1.20"}},
                             // A list of the wrong length: equal columns.
                             WidthCase{{1, 2, 3},
                                       {"56", "227", "398", "569"},
                                       {"171", "171", "171", "171"},
                                       {"w=1.00", "w=1.00", "w=1.00", "w=1.00"}},
                             // A sum below 1 counts as 1: the right part of the plot stays empty.
                             WidthCase{{0.1, 0.2, 0.1, 0.1},
                                       {"56", "124", "261", "329"},
                                       {"68", "136", "68", "68"},
                                       {"w=0.10", "w=0.20", "w=0.10", "w=0.10"}},
                             // Zero, negative and NaN widths take no room (drawn 1 px wide),
                             // the others share the plot: a negative width in the sum drew
                             // the third column from x -115, a NaN one every column over the
                             // whole plot.
                             WidthCase{{0, -1, 2, 3},
                                       {"56", "56", "56", "329"},
                                       {"1", "1", "273", "410"},
                                       {"w=0.00", "w=1.00", "w=2.00", "w=3.00"}},
                             WidthCase{{NaN, 1, 1, 1},
                                       {"56", "56", "284", "512"},
                                       {"1", "228", "228", "228"},
                                       {"w=0.00", "w=1.00", "w=1.00", "w=1.00"}}));

TEST(BarMarimekko, OnlyDrawnSegmentsAreNumbered) {
    // Column A holds 30, -5 and NaN: only the 30 is drawn, at full height.
    const std::string page =
        bar::marimekko::render(series_spec({"A", "B"}, {{"x", {30, 1}}, {"y", {-5, 1}}, {"z", {NaN, 2}}}));
    const auto b = bars(page);
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(column(b, "data-idx"), (Strings{"0", "1", "2", "3"}));
    EXPECT_EQ(column(b, "data-lbl"), (Strings{"x", "x", "y", "z"}));
    EXPECT_EQ(column(b, "data-group"), (Strings{"x", "x", "y", "z"}));
    EXPECT_EQ(column(b, "fill"), (Strings{"#636efa", "#636efa", "#ef553b", "#00cc96"}));
    EXPECT_EQ(b[0]["y"], "42");
    EXPECT_EQ(b[0]["height"], "386");
    EXPECT_EQ(column(b, "data-v"), (Strings{"30.00", "1.00", "1.00", "2.00"}));
    EXPECT_EQ(column(b, "y"), (Strings{"42", "331", "235", "42"}));
    EXPECT_EQ(column(b, "height"), (Strings{"386", "97", "96", "193"}));
    EXPECT_NE(page.find("var data=[]"), std::string::npos);
}

TEST(BarMarimekko, ZeroAndMissingValuesStackAThinSegment) {
    const auto b = bars(bar::marimekko::render(series_spec({"A"}, {{"x", {2}}, {"y", {0}}, {"z", {}}})));
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(column(b, "height"), (Strings{"386", "1", "1"}));
    EXPECT_EQ(column(b, "y"), (Strings{"42", "42", "42"}));
    EXPECT_EQ(column(b, "data-v"), (Strings{"2.00", "0.00", "0.00"}));
}

struct LabelCase {
    double width;  // of the first column, in 1024ths of the plot width
    double value;  // of the first segment; the column totals 128 on a 128-pixel plot
    bool show_values;
    std::size_t labels;  // value labels in the first column
};

class BarMarimekkoLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(BarMarimekkoLabels, WideColumnsAndTallSegments) {
    bar::BarSpec s = series_spec({"A", "B"}, {{"x", {GetParam().value, 0}}, {"y", {128 - GetParam().value, 0}}});
    s.width = 1240;  // plot 1024 wide
    s.height = 222;  // plot 128 high
    s.widths = {GetParam().width / 1024, 1 - GetParam().width / 1024};
    s.show_values = GetParam().show_values;
    const auto labels = value_labels(bar::marimekko::render(s));
    EXPECT_EQ(labels.size(), GetParam().labels);
}

INSTANTIATE_TEST_SUITE_P(Table, BarMarimekkoLabels,
                         ::testing::Values(LabelCase{30, 18, true, 2}, LabelCase{30, 17, true, 1},
                                           LabelCase{29, 18, true, 0}, LabelCase{30, 18, false, 0}));

TEST(BarMarimekko, LabelSitsInTheMiddleOfItsSegment) {
    bar::BarSpec s = series_spec({"A"}, {{"x", {3}}, {"y", {1}}});
    s.show_values = true;
    const auto labels = value_labels(bar::marimekko::render(s));
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(column(labels, "x"), (Strings{"398", "398"}));
    // x: 290 px from y 138, then y: 96 px from y 42.
    EXPECT_EQ(column(labels, "y"), (Strings{"286", "93"}));
    EXPECT_EQ(texts(labels), (Strings{"3.00", "1.00"}));
}

TEST(BarMarimekko, ValuesAndWidthsNearABillionthStandAsLargerOnesDo) {
    // Widths summing to less than a pixel's worth of the plot drew every
    // column under a pixel wide (the page empty): they now share the plot as
    // the same widths a billion times larger do. Their values and widths
    // read as themselves, not "0.00".
    const auto spec = [](double k) {
        bar::BarSpec s = series_spec({"A", "B"}, {{"x", {3 * k, 2 * k}}, {"y", {1 * k, 2 * k}}});
        s.widths = {4 * k, 1 * k};
        s.show_values = true;
        return s;
    };
    const std::string page = bar::marimekko::render(spec(1e-9));
    EXPECT_EQ(tarn_test::marks_differ(page, bar::marimekko::render(spec(1))), "");
    EXPECT_EQ(texts(value_labels(page)), (Strings{"3.00e-9", "1.00e-9", "2.00e-9", "2.00e-9"}));
    EXPECT_EQ(texts(elements(page, "text", "fill=\"#64748b\"")), (Strings{"w=4.00e-9", "w=1.00e-9"}));
}

TEST(BarMarimekko, NothingToDraw) {
    EXPECT_EQ(bar::marimekko::render(series_spec({}, {{"x", {1}}})), "");
    EXPECT_EQ(bar::marimekko::render(series_spec({"A"}, {})), "");
}

}  // namespace
