/*
 * Renders two-sided bar pictures to page text and reads coordinates, colours and labels back out
 * of the markup. A small builder turns row names and two value lists into a spec, the probe
 * helpers pick elements by tag and attribute text, and the tests compare the strings exactly as
 * written. The first test fixes the layout arithmetic at the default size, and the later ones bend
 * the values, the gap, the picture size or the number of series away from it. The last one goes in
 * through the family's JSON entry instead, to check the variant words.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "families/bar/bar_page_probe.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/bar/build.h"
#include "services/plot/statistical/bar/population_pyramid.h"

namespace bar = tarn::bar;
using tarn_test::bars;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;
using Strings = std::vector<std::string>;
using Doubles = std::vector<double>;

namespace {

// The value lists may be longer or shorter than the rows; the test of missing values relies on
// passing such uneven lists through unchanged.
bar::BarSpec pyramid(Strings rows, Doubles left, Doubles right) {
    bar::BarSpec s;
    s.labels = std::move(rows);
    s.series = {{"Male", std::move(left)}, {"Female", std::move(right)}};
    return s;
}

std::vector<tarn_test::Element> row_labels(const std::string& page) {
    return elements(page, "text", "font-size=\"10\" fill=\"#374151\"");
}

TEST(BarPopulationPyramid, FiveRowsAtDefaultSize) {
    const std::string page = bar::population_pyramid::render(
        pyramid({"0-9", "10-19", "20-29", "30-39", "40+"}, {250, 500, 750, 1000, 0}, {1, 2, 3, 4, 5}));
    EXPECT_NE(page.find("data-tw=\"70,42,760,394\""), std::string::npos);
    EXPECT_EQ(elements(page, "rect", "class=\"tw-bg\"").size(), 2u);

    const auto axis = elements(page, "line", "class=\"tw-ax-y\"");
    ASSERT_EQ(axis.size(), 1u);
    EXPECT_EQ(axis[0]["x1"], "450");
    EXPECT_EQ(axis[0]["y1"], "42");
    EXPECT_EQ(axis[0]["y2"], "436");

    const auto scale = elements(page, "text", "class=\"tw-xt\"");
    // Each tick is written twice, left side first. The axis at 450 keeps 48 pixels free on either
    // side for the row names, so zero stands at 402 and 498 and the reach is 402 - 70 = 332. A
    // quarter of the scale is 83 pixels, hence 402 - 83 = 319 and 498 + 83 = 581.
    EXPECT_EQ(column(scale, "x"), (Strings{"402", "498", "319", "581", "236", "664", "153", "747", "70", "830"}));
    EXPECT_EQ(column(scale, "y"), Strings(10, "452"));
    EXPECT_EQ(texts(scale), (Strings{"0.00", "0.00", "250.00", "250.00", "500.00", "500.00", "750.00", "750.00",
                                     "1000.00", "1000.00"}));

    // Bars come row by row, left before right, so b[1] is the right bar of the first row. Both
    // sides share one scale, whose top is the 1000 on the left.
    const auto b = bars(page);
    ASSERT_EQ(b.size(), 10u);
    EXPECT_EQ(b[0]["data-idx"], "0");
    EXPECT_EQ(b[0]["data-lbl"], "Male");
    EXPECT_EQ(b[0]["data-v"], "250.00");
    EXPECT_EQ(b[0]["x"], "319.00");
    EXPECT_EQ(b[0]["width"], "83.00");
    // Five rows share 394 pixels, 78.8 each. A bar takes 80% of its row, 63.04, and the remainder
    // is split above and below it: 42 + 7.88 = 49.88.
    EXPECT_EQ(b[0]["y"], "49.88");
    EXPECT_EQ(b[0]["height"], "63.04");
    EXPECT_EQ(b[0]["fill"], "#636efa");
    EXPECT_EQ(b[1]["data-idx"], "1");
    EXPECT_EQ(b[1]["data-lbl"], "Female");
    EXPECT_EQ(b[1]["x"], "498.00");
    EXPECT_EQ(b[1]["fill"], "#ef553b");

    const auto labels = row_labels(page);
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(labels[0]["x"], "450");
    EXPECT_EQ(labels[0]["y"], "84.90");
    EXPECT_TRUE(elements(page, "circle").empty());  // no legend by default
}

TEST(BarPopulationPyramid, MagnitudesAndMissingValues) {
    const std::string page =
        bar::population_pyramid::render(pyramid({"a", "b"}, {-40, 10, 999}, {40}));  // 999 lies beyond the rows
    const auto b = bars(page);
    ASSERT_EQ(b.size(), 4u);
    // The sign is dropped, so -40 and 40 give bars of equal width.
    EXPECT_EQ(b[0]["data-v"], "40.00");
    EXPECT_EQ(b[0]["width"], b[1]["width"]);
    // The right side has no value for the second row. It still gets a bar, of no width at its zero
    // edge, which keeps two bars to a row.
    EXPECT_EQ(b[3]["width"], "0.00");
    EXPECT_EQ(b[3]["x"], "498.00");
    EXPECT_EQ(elements(page, "text", "class=\"tw-xt\"").back().text, "40.00");
}

TEST(BarPopulationPyramid, ZeroAndNaNMagnitudes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::string zeros = bar::population_pyramid::render(pyramid({"a"}, {0}, {nan}));
    EXPECT_EQ(column(bars(zeros), "width"), Strings(2, "0.00"));
    EXPECT_EQ(column(bars(zeros), "data-v"), Strings(2, "0.00"));
    // The axis of nothing but zeros runs to 1, its ticks apart.
    EXPECT_EQ(texts(elements(zeros, "text", "class=\"tw-xt\"")),
              (Strings{"0.00", "0.00", "0.25", "0.25", "0.50", "0.50", "0.75", "0.75", "1.00", "1.00"}));
}

TEST(BarPopulationPyramid, GapPaletteLegendAndLabels) {
    bar::BarSpec s = pyramid({"Population 85+", "Populationsé"}, {1, 2}, {3, 4});
    // A gap above 1 leaves less than nothing for the bar, so the minimum height of 2 pixels
    // applies.
    s.bar_gap = 1.5;
    s.palette = {0x123456};
    s.legend_position = "bottom";
    s.series.push_back({"Third", {9, 9}});
    const std::string page = bar::population_pyramid::render(s);
    const auto b = bars(page);
    ASSERT_EQ(b.size(), 4u);  // the third series is not drawn
    EXPECT_EQ(column(b, "height"), Strings(4, "2.00"));
    EXPECT_EQ(column(b, "fill"), Strings(4, "#123456"));
    // Names longer than the band's short cut are written whole, for the
    // page to fit them to the band once laid out (the whole name kept in
    // the tooltip).
    EXPECT_EQ(texts(row_labels(page)), (Strings{"Population 85+", "Populations\xc3\xa9"}));
    // The band between the two sides is 498 - 402 = 96 pixels wide, and a name may use 6 less than
    // that.
    EXPECT_EQ(column(row_labels(page), "data-tw-room"), Strings(2, "90.00"));
    EXPECT_NE(page.find("</svg><script data-tw-names=\".tw-nm\">"), std::string::npos);

    const auto dots = elements(page, "circle");
    EXPECT_EQ(column(dots, "cx"), (Strings{"390", "460"}));
    const auto names = elements(page, "text", "y=\"28\"");
    EXPECT_EQ(texts(names), (Strings{"Male", "Female"}));
    EXPECT_EQ(column(names, "x"), (Strings{"400", "470"}));
}

TEST(BarPopulationPyramid, NarrowPicturesKeepAMinimumReach) {
    bar::BarSpec s = pyramid({"a"}, {1}, {1});
    s.width = 200;  // half 100, reach 20
    EXPECT_EQ(bars(bar::population_pyramid::render(s))[0]["width"], "20.00");
    s.width = 1;
    // Half of 1 is 0 in whole numbers, so the right side starts at 0 + 48.
    EXPECT_EQ(bars(bar::population_pyramid::render(s))[1]["x"], "48.00");
    // At the ends of the integer range only the bar count is checked: the size arithmetic has to
    // get through without losing a bar.
    for (const std::int32_t w : {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}) {
        s.width = w;
        s.height = w;
        EXPECT_EQ(bars(bar::population_pyramid::render(s)).size(), 2u) << w;
    }
}

TEST(BarPopulationPyramid, NeedsRowsAndTwoSeries) {
    EXPECT_EQ(bar::population_pyramid::render(pyramid({}, {1}, {2})), "");
    bar::BarSpec one = pyramid({"a"}, {1}, {2});
    one.series.pop_back();
    EXPECT_EQ(bar::population_pyramid::render(one), "");
}

TEST(BarPopulationPyramid, ReachedThroughTheFamilyEntry) {
    // The text ends inside the open quotes of the variant, so each round adds its word and closes
    // the object. Four values over two names split into 5, 6 and 7, 8, which the row by row order
    // turns into 5, 7, 6, 8.
    const std::string data = R"("labels":["young","old"],"values":[5,6,7,8],"series_names":["M","F"],"variant":")";
    for (const char* word : {"population_pyramid", "pyramid", "age_pyramid", "en_pyramid"}) {
        const auto b = bars(tarn::html::page_text(&bar::build, "{" + data + word + "\"}"));
        ASSERT_EQ(b.size(), 4u) << word;
        EXPECT_EQ(column(b, "data-v"), (Strings{"5.00", "7.00", "6.00", "8.00"}));
    }
    // Plain values without series names make one series: nothing to compare.
    const std::string single =
        tarn::html::page_text(&bar::build, R"({"labels":["a"],"values":[1],"variant":"pyramid"})");
    EXPECT_TRUE(bars(single).empty());
}

}  // namespace
