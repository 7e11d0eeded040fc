// The horizontal renderer: bins from top to bottom, bars growing from the left
// axis, counts along the bottom.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "families/histogram/hist_page_probe.h"
#include "services/plot/statistical/histogram/horizontal.h"

namespace horizontal = tarn::histogram::horizontal;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::hist_spec;
using tarn_test::marks;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

std::string render(const tarn::histogram::HistogramSpec& spec) {
    std::string page;
    horizontal::render(page, spec);
    return page;
}

TEST(HistHorizontal, FourValuesAtTheDefaultSize) {
    const std::string page = render(hist_spec({1, 2, 3, 4}));
    EXPECT_NE(page.find("width=\"860\" height=\"380\""), std::string::npos);
    const auto bars = marks(page);
    ASSERT_EQ(bars.size(), 5u);
    // Slots are 298 / 5 = 59.6 px high and each top is cut to a whole pixel: 36 + 59.6 = 95.6
    // gives 95. A gap of 2 px leaves bars of 57.
    EXPECT_EQ(column(bars, "y"), (Strings{"36", "95", "155", "214", "274"}));
    EXPECT_EQ(column(bars, "height"), Strings(5, "57"));
    // Bins are 0.6 wide, so 2.20 to 2.80 holds none of the values. Its bar has width 0 but is
    // still written, and the bin keeps its place and its tooltip.
    EXPECT_EQ(column(bars, "width"), (Strings{"758", "758", "0", "758", "758"}));
    EXPECT_EQ(column(bars, "x"), Strings(5, "78"));
    EXPECT_EQ(bars[0]["data-lbl"], "1.00&#8211;1.60");
    EXPECT_EQ(bars[2]["data-kv-Count"], "0");
    EXPECT_EQ(bars[0]["fill-opacity"], "0.80");
    const auto edges = elements(page, "text", "class=\"tw-yt\"");
    EXPECT_EQ(texts(edges), (Strings{"1.00", "1.60", "2.20", "2.80", "3.40", "4.00"}));
    // Edge names sit 4 px below their edge (334 + 4) and end 6 px left of the axis at 78.
    EXPECT_EQ(edges.back()["y"], "338");
    EXPECT_EQ(edges.back()["x"], "72");
    const auto counts = elements(page, "text", "class=\"tw-xt\"");
    EXPECT_EQ(texts(counts), (Strings{"0.00", "0.20", "0.40", "0.60", "0.80", "1.00"}));
    EXPECT_EQ(elements(page, "line", "class=\"tw-gl\"").size(), 5u);
}

TEST(HistHorizontal, CountLabelsFromTwentyThreePixels) {
    // Counts 33 and 1: the plot width 758 makes the short bar 22 px long; at
    // 759 it is 23 px long.
    tarn::histogram::HistogramSpec s;
    s.show_counts = true;
    s.bins = 2;
    s.values.assign(33, 0.0);
    s.values.push_back(1);
    EXPECT_EQ(column(marks(render(s)), "width"), (Strings{"758", "22"}));
    EXPECT_EQ(texts(elements(render(s), "text", "class=\"tw-val\"")), Strings{"33"});
    // The margins take 102 px whatever the width, so two more pixels of picture are two more
    // pixels of plot.
    s.width = 862;  // plot width 760: 760 / 33 = 23.03
    const auto labels = elements(render(s), "text", "class=\"tw-val\"");
    ASSERT_EQ(texts(labels), (Strings{"33", "1"}));
    // The text is anchored at its end, 4 px short of the bar's tip, so it grows back into the bar.
    // That is why a short bar gets no label.
    EXPECT_EQ(labels[1]["x"], std::to_string(78 + 23 - 4));
    EXPECT_EQ(labels[1]["text-anchor"], "end");
}

TEST(HistHorizontal, EdgeLabelStepAndThinBars) {
    std::vector<double> v;
    for (int i = 0; i <= 25; ++i) v.push_back(i);
    tarn::histogram::HistogramSpec s = hist_spec(v);
    s.bins = 25;
    const auto edges = elements(render(s), "text", "class=\"tw-yt\"");
    // With 26 edges only every third is named; the last edge, 25, is not a multiple of 3.
    ASSERT_EQ(edges.size(), 9u);  // edges 0, 3, ... 24; not the bottom one
    EXPECT_EQ(edges.back().text, "24.00");

    s = hist_spec({1, 2, 3, 4});
    // The gap is larger than the 59.6 px slot, so the height is held at 1 px instead of going
    // negative.
    s.gap = 100;
    EXPECT_EQ(column(marks(render(s)), "height"), Strings(5, "1"));
}

TEST(HistHorizontal, NothingToDrawGivesNoPage) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Three ways to have nothing to draw: only missing values, a range without a finite width, and
    // no values.
    EXPECT_EQ(render(hist_spec({nan, nan})), "");
    EXPECT_EQ(render(hist_spec({1, std::numeric_limits<double>::infinity()})), "");
    EXPECT_EQ(render(hist_spec({})), "");
}

}  // namespace
