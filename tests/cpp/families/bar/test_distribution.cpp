/*
 * Renders pages that show each group of numbers as a pale bar up to its mean with a box plot over
 * it, and checks the drawn geometry and statistics. Most tests build a BarSpec with groups(), call
 * bar::distribution::render and pick bars or boxes out of the page with mean_bars() and boxes().
 * The worked example fixes the axis, bar, box and whisker positions; the tests after it cover
 * uneven, negative and empty groups and unusual gaps. The last one reaches the same page through
 * bar::build and the variant word.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "families/bar/bar_page_probe.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/bar/build.h"
#include "services/plot/statistical/bar/distribution.h"

namespace bar = tarn::bar;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

// Row i of the numbers belongs to label i. The series names stay empty, since the page names its
// groups by the labels. The two lists may differ in length, which GroupCountIsTheShorterList
// relies on.
bar::BarSpec groups(Strings labels, std::vector<std::vector<double>> rows) {
    bar::BarSpec s;
    s.labels = std::move(labels);
    for (auto& r : rows) s.series.emplace_back("", std::move(r));
    return s;
}

// Only the mean bars carry data-idx, which keeps the boxes, also drawn as rects, out of the list.
std::vector<tarn_test::Element> mean_bars(const std::string& page) { return elements(page, "rect", "data-idx="); }

// Boxes are the rects drawn with the dark outline.
std::vector<tarn_test::Element> boxes(const std::string& page) { return elements(page, "rect", "stroke=\"#1f2937\""); }

TEST(BarDistribution, WorkedExample) {
    // A: 0 and 10 (quartiles 2.5, 5, 7.5); B: 20 alone. Axis -1.2 .. 21.2.
    bar::BarSpec s = groups({"A", "B"}, {{0, 10}, {20}});
    s.title = "T";
    const std::string page = bar::distribution::render(s);
    EXPECT_NE(page.find("data-tw=\"56,42,844,386\""), std::string::npos);

    const auto ticks = elements(page, "text", "class=\"tw-yt\"");
    // The data run from 0 to 20, and 6% of that span, 1.2, is added at both ends. Six steps of
    // 22.4 / 6 = 3.73 give the seven ticks.
    EXPECT_EQ(texts(ticks), (Strings{"-1.20", "2.53", "6.27", "10.00", "13.73", "17.47", "21.20"}));
    EXPECT_EQ(column(ticks, "y"), (Strings{"432", "367", "303", "239", "174", "110", "46"}));
    EXPECT_EQ(column(ticks, "x"), Strings(7, "52"));
    const auto grid = elements(page, "line", "class=\"tw-gl\"");
    // Six lines for seven ticks, as the bottom tick has no gridline. Each line lies 4 pixels above
    // the baseline of its tick's text: 363 against 367.
    EXPECT_EQ(column(grid, "y1"), (Strings{"363", "299", "235", "170", "106", "42"}));

    const auto bars = mean_bars(page);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0]["data-idx"], "0");
    EXPECT_EQ(bars[0]["data-lbl"], "A");
    EXPECT_EQ(bars[0]["data-v"], "5.00");
    EXPECT_EQ(bars[0]["data-kv-Mean"], "5.00");
    EXPECT_EQ(bars[0]["data-kv-Median"], "5.00");
    // Quartiles are interpolated between the sorted values: a quarter of the way from 0 to 10 is
    // 2.5.
    EXPECT_EQ(bars[0]["data-kv-Q1"], "2.50");
    EXPECT_EQ(bars[0]["data-kv-Q3"], "7.50");
    EXPECT_EQ(bars[0]["data-kv-N"], "2");
    // A slot is 844 / 2 = 422 wide and the bar takes 0.8 of it, 337.6, which leaves 42.2 on each
    // side: 56 + 42.2 = 98.2.
    EXPECT_EQ(bars[0]["x"], "98.20");
    // The mean of 5 lies (5 + 1.2) / 22.4 * 386 = 106.84 above the plot's foot at 428. The bar
    // stands on the zero line, not on that foot, so its height is 5 / 22.4 * 386 = 86.16.
    EXPECT_EQ(bars[0]["y"], "321.16");
    EXPECT_EQ(bars[0]["width"], "337.60");
    EXPECT_EQ(bars[0]["height"], "86.16");
    EXPECT_EQ(bars[0]["fill"], "#636efa");
    EXPECT_EQ(bars[0]["fill-opacity"], "0.32");
    EXPECT_EQ(bars[1]["x"], "520.20");
    EXPECT_EQ(bars[1]["y"], "62.68");
    EXPECT_EQ(bars[1]["height"], "344.64");
    EXPECT_EQ(bars[1]["fill"], "#ef553b");

    const auto b = boxes(page);
    ASSERT_EQ(b.size(), 2u);
    // The box is 0.42 of the bar's width and shares its middle, 267. It spans Q1 to Q3, 5 units
    // here, and so is as high as the bar of mean 5.
    EXPECT_EQ(b[0]["x"], "196.10");
    EXPECT_EQ(b[0]["y"], "278.08");
    EXPECT_EQ(b[0]["width"], "141.79");
    EXPECT_EQ(b[0]["height"], "86.16");
    EXPECT_EQ(b[1]["height"], "1.00");  // one value: a box of no extent, drawn 1 pixel high

    const auto whiskers = elements(page, "line", "stroke-width=\"1.4\"");
    // One line per group from the largest value down to the smallest: 10 lies at 235 and 0 at
    // 407.32. Group B has one too, though its ends coincide.
    ASSERT_EQ(whiskers.size(), 2u);
    EXPECT_EQ(whiskers[0]["x1"], "267.00");
    EXPECT_EQ(whiskers[0]["y1"], "235.00");
    EXPECT_EQ(whiskers[0]["y2"], "407.32");

    const auto labels = elements(page, "text", "fill=\"#475569\"");
    EXPECT_EQ(texts(labels), (Strings{"A", "B"}));
    EXPECT_EQ(column(labels, "y"), Strings(2, "444"));
    EXPECT_EQ(column(labels, "x"), (Strings{"267.00", "689.00"}));
}

TEST(BarDistribution, GroupCountIsTheShorterList) {
    // Surplus labels or rows are dropped, and when either list is empty the result is an empty
    // string and not a blank page.
    EXPECT_EQ(mean_bars(bar::distribution::render(groups({"a", "b", "c"}, {{1}, {2}, {3}, {4}, {5}}))).size(), 3u);
    EXPECT_EQ(mean_bars(bar::distribution::render(groups({"a", "b", "c", "d", "e"}, {{1}, {2}}))).size(), 2u);
    EXPECT_EQ(bar::distribution::render(groups({"a"}, {})), "");
    EXPECT_EQ(bar::distribution::render(groups({}, {{1, 2}})), "");
}

TEST(BarDistribution, NegativeGroupsHangFromTheTop) {
    const std::string page = bar::distribution::render(groups({"a", "b"}, {{-10, -20}, {-5}}));
    const auto ticks = elements(page, "text", "class=\"tw-yt\"");
    ASSERT_EQ(ticks.size(), 7u);
    EXPECT_EQ(ticks.back().text, "0.00");  // the axis top is zero
    // A bar spans from zero to its mean, so the upper edge of a negative bar is the zero line,
    // here the top of the plot.
    for (const auto& b : mean_bars(page)) EXPECT_EQ(b["y"], "42.00");
}

TEST(BarDistribution, GroupWithoutFiniteValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::string page = bar::distribution::render(groups({"empty"}, {{nan, nan}}));
    const auto bars = mean_bars(page);
    ASSERT_EQ(bars.size(), 1u);
    // NaN is left out of the count, yet the group keeps its place and a bar of the least height, 1
    // pixel.
    EXPECT_EQ(bars[0]["data-kv-N"], "0");
    EXPECT_EQ(bars[0]["height"], "1.00");
    // Every statistic 0: the axis is 0 .. 0 padded by 0.06 each way.
    EXPECT_EQ(elements(page, "text", "class=\"tw-yt\"").front().text, "-0.06");
}

TEST(BarDistribution, GapPaletteGridAndEscaping) {
    bar::BarSpec s = groups(Strings(11, "x"), std::vector<std::vector<double>>(11, {1.0}));
    s.labels[0] = "<a&b>";
    s.bar_gap = 0.0;  // below 0.1 counts as 0.1
    const std::string page = bar::distribution::render(s);
    const auto bars = mean_bars(page);
    ASSERT_EQ(bars.size(), 11u);
    EXPECT_EQ(bars[0]["data-lbl"], "&lt;a&amp;b&gt;");
    EXPECT_NE(page.find(">&lt;a&amp;b&gt;</text>"), std::string::npos);
    EXPECT_EQ(bars[10]["fill"], "#636efa");  // the default palette wraps after ten
    // Slot 844 / 11 = 76.727..., bar 0.9 of it.
    EXPECT_EQ(bars[0]["width"], "69.05");
    for (const auto& g : elements(page, "line", "class=\"tw-gl\"")) EXPECT_TRUE(g.has("style"));

    s.bar_gap = 1.5;  // a negative width is written as computed
    // Only the lower end of the gap is limited: (1 - 1.5) * 76.727 = -38.36.
    EXPECT_EQ(mean_bars(bar::distribution::render(s))[0]["width"], "-38.36");
}

TEST(BarDistribution, ReachedThroughTheFamilyEntry) {
    // The text stops inside the variant's string; the loop adds the word, the closing quote and
    // the brace.
    const std::string request = R"({"labels":["a","b"],"series":[[1,2,3],[4,5]],"variant":")";
    for (const char* word : {"distribution", "bar_box", "boxbar", "bar_boxplot", "en_boxbar"}) {
        const std::string page = tarn::html::page_text(&bar::build, request + word + "\"}");
        EXPECT_EQ(elements(page, "rect", "data-kv-Mean=").size(), 2u) << word;
    }
}

}  // namespace
