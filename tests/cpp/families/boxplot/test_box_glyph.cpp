// The vertical box glyph and its outlier circles, on the axis of the glyph's
// worked examples: plot top 44, height 402 (bottom 446), values 0 to 100.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "services/plot/statistical/boxplot/common.h"
#include "support/page_probe.h"

namespace boxplot = tarn::boxplot;
using tarn_test::column;
using tarn_test::elements;
using Strings = std::vector<std::string>;

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// The expected rows in these tests follow from this frame: the bottom is 44 + 402 = 446, and a
// value v lands on 446 minus v / 100 * 402, cut toward zero before the subtraction. For 95 the
// product is 381.9, cut to 381, which gives row 65; for 25 it is 100.5, cut to 100, which gives
// row 346.
tarn::common::Frame frame() {
    tarn::common::Frame f;
    f.top = 44;
    f.plot_height = 402;
    return f;
}

// The first five arguments are plain doubles, so a swapped pair compiles without complaint and
// just describes another box. The outlier list is fixed to one value; the box uses it for the
// outlier count in its hover attributes.
tarn::box::BoxStats stats(double q1, double median, double q3, double lo, double hi, std::uint64_t n, double mean) {
    tarn::box::BoxStats s;
    s.q1 = q1;
    s.median = median;
    s.q3 = q3;
    s.whisker_lo = lo;
    s.whisker_hi = hi;
    s.n = n;
    s.mean = mean;
    s.outliers = {120.0};
    return s;
}

const tarn::box::BoxStats BOX = stats(25, 50, 75, 5, 95, 20, 48.5);

// Each call starts from a fresh frame, so the returned text holds the markup of this one box and
// nothing else. With the centre on 300 and the default half-width of 40, the box edges are 260 and
// 340. The last two glyph values are the ends of the axis.
std::string draw(const tarn::box::BoxStats& s, bool notch, std::int32_t half_width = 40, std::string_view name = "A",
                 std::int32_t idx = 0) {
    tarn::common::Frame f = frame();
    const boxplot::BoxGlyph g{300, half_width, 0x636efa, notch, 0.28, 1.6, 0.0, 100.0};
    boxplot::draw_box_vertical(f, g, s, name, idx);
    return f.page;
}

// Whiskers, caps and median line as (x1, y1, x2, y2) each.
Strings lines(const std::string& page) {
    Strings out;
    for (const auto& l : elements(page, "line")) out.push_back(l["x1"] + "," + l["y1"] + "," + l["x2"] + "," + l["y2"]);
    return out;
}

// The five lines are compared in drawing order: upper whisker, lower whisker, upper cap, lower
// cap, median. Caps span half the width of the box, 280 to 320 against 260 to 340, while the
// median line runs from edge to edge.
TEST(BoxGlyph, PlainForm) {
    const std::string page = draw(BOX, false);
    EXPECT_EQ(lines(page),
              (Strings{"300,65,300,145", "300,346,300,426", "280,65,320,65", "280,426,320,426", "260,245,340,245"}));
    const auto box = elements(page, "rect");
    ASSERT_EQ(box.size(), 1u);
    const Strings attrs = {
        "data-idx",    "data-lbl",     "data-kv-Median", "data-kv-Q1",       "data-kv-Q3", "data-kv-Min",
        "data-kv-Max", "data-kv-Mean", "data-kv-N",      "data-kv-Outliers", "x",          "y",
        "width",       "height",       "fill",           "fill-opacity",     "rx",         "stroke",
        "stroke-width"};
    Strings values;
    for (const std::string& a : attrs) values.push_back(box[0][a]);
    // The outlier entry is a count, not a value: the list holds the single number 120 and the
    // attribute reads "1".
    EXPECT_EQ(values, (Strings{"0", "A", "50.00", "25.00", "75.00", "5.00", "95.00", "48.50", "20", "1", "260", "145",
                               "80", "201", "#636efa", "0.28", "3", "#636efa", "1.60"}));
    // Attributes in their fixed order, the median line in the box colour.
    EXPECT_NE(page.find("<rect data-idx=\"0\" data-lbl=\"A\" data-kv-Median="), std::string::npos);
    EXPECT_NE(page.find("stroke=\"#636efa\" stroke-width=\"2.4\"/>"), std::string::npos);
}

struct NotchCase {
    std::uint64_t n;
    std::int32_t half_width;
    std::string points;
};

class NotchedBox : public ::testing::TestWithParam<NotchCase> {};

TEST_P(NotchedBox, TenPointsClockwiseWithFourHoverValues) {
    tarn::box::BoxStats s = BOX;
    s.n = GetParam().n;
    const std::string page = draw(s, true, GetParam().half_width);
    const auto box = elements(page, "polygon");
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0]["points"], GetParam().points);
    EXPECT_EQ(box[0]["data-kv-N"], std::to_string(GetParam().n));
    // Mean and rounded corners belong to the rectangle form, so their absence shows that the
    // polygon does not simply reuse its attribute list.
    EXPECT_FALSE(box[0].has("data-kv-Mean"));
    EXPECT_FALSE(box[0].has("rx"));
    EXPECT_NE(page.find("<polygon data-idx=\"0\" data-lbl=\"A\" data-kv-Median=\"50.00\" data-kv-Q1=\"25.00\" "
                        "data-kv-Q3=\"75.00\" data-kv-N="),
              std::string::npos);
}

// With n = 2 the notch is 50 ± 55.5, past the quartiles and past both ends of the axis, and rows
// 22 and 468 are kept without clipping. The waist is 22 pixels either side of the centre for a
// half-width of 40. A half-width of 1 gets a waist of 2, outside the box edges 299 and 301.
INSTANTIATE_TEST_SUITE_P(
    Notches, NotchedBox,
    ::testing::Values(
        NotchCase{20, 40, "260,145 340,145 340,175 322,245 340,316 340,346 260,346 260,316 278,245 260,175"},
        // Small samples: the notch reaches beyond the box.
        NotchCase{2, 40, "260,145 340,145 340,22 322,245 340,468 340,346 260,346 260,468 278,245 260,22"},
        // The waist never narrower than 2 pixels, even outside the box.
        NotchCase{5, 1, "299,145 301,145 301,104 302,245 301,387 301,346 299,346 299,387 298,245 299,104"}));

// With fewer than two values the notch request is ignored and the rectangle is drawn, recognisable
// by the mean it carries.
TEST(BoxGlyph, NotchNeedsTwoValues) {
    for (std::uint64_t n : {0u, 1u}) {
        tarn::box::BoxStats s = BOX;
        s.n = n;
        const std::string page = draw(s, true);
        EXPECT_TRUE(elements(page, "polygon").empty());
        ASSERT_EQ(elements(page, "rect").size(), 1u);
        EXPECT_EQ(elements(page, "rect")[0]["data-kv-Mean"], "48.50");
    }
}

// The rectangle is held to a height of 2 pixels, so a box of equal quartiles stays visible; its
// top still sits on the statistic's own row.
TEST(BoxGlyph, EqualStatisticsGiveAFlatBox) {
    const tarn::box::BoxStats flat = stats(50, 50, 50, 50, 50, 1, 50);
    const std::string page = draw(flat, false);
    EXPECT_EQ(lines(page),
              (Strings{"300,245,300,245", "300,245,300,245", "280,245,320,245", "280,245,320,245", "260,245,340,245"}));
    EXPECT_EQ(elements(page, "rect")[0]["height"], "2");
    EXPECT_EQ(elements(page, "rect")[0]["y"], "245");
    tarn::box::BoxStats many = flat;
    // A count of 20 is needed to reach the polygon at all. Its notch has no height because the
    // quartiles are equal, and it gets no minimum height: the ten points share row 245.
    many.n = 20;
    EXPECT_EQ(elements(draw(many, true), "polygon")[0]["points"],
              "260,245 340,245 340,245 322,245 340,245 340,245 260,245 260,245 278,245 260,245");
}

// The rectangle takes the smaller row as its top and the distance as its height, so q1 above q3
// gives no negative height. The whiskers join the edges of the drawn box, not the quartile of the
// matching name.
TEST(BoxGlyph, QuartilesTurnedOverDrawTheSameBox) {
    const std::string page = draw(stats(75, 50, 25, 5, 95, 20, 48.5), false);
    const auto box = elements(page, "rect")[0];
    EXPECT_EQ(box["y"], "145");
    EXPECT_EQ(box["height"], "201");
    EXPECT_EQ(lines(page)[0], "300,65,300,145");
    EXPECT_EQ(lines(page)[1], "300,346,300,426");
}

// The upper whisker at 1e300 is held to the largest 32-bit offset, so its row is 446 - 2147483647.
// It is written that way, far off the picture, and the negative index passes through unchanged.
TEST(BoxGlyph, NonFiniteAndHugeStatistics) {
    const std::string page =
        draw(stats(NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER, 1e300, 3, -0.004), false, 40, "", -2);
    const auto box = elements(page, "rect")[0];
    EXPECT_EQ(box["y"], "446");  // a NaN statistic sits on the plot bottom
    EXPECT_EQ(box["data-kv-Median"], "0.00");
    // A mean of -0.004 is read short of its power of ten: two decimals wrote
    // it "-0.00".
    EXPECT_EQ(box["data-kv-Mean"], "-4.00e-3");
    EXPECT_EQ(box["data-idx"], "-2");
    EXPECT_EQ(box["data-lbl"], "");
    // A maximum past 2^64 hundredths reads as itself, where two decimals
    // wrote their saturated figure "184467440737095516.15".
    EXPECT_EQ(box["data-kv-Max"], "1.00e300");
    EXPECT_EQ(lines(page)[0], "300," + std::to_string(446 - 2147483647) + ",300,446");
}

TEST(BoxGlyph, NameIsEscaped) {
    const auto box = elements(draw(BOX, false, 40, "&<>\"'"), "rect");
    EXPECT_EQ(box[0]["data-lbl"], "&amp;&lt;&gt;&quot;&#39;");
}

// Circles outside the axis are neither dropped nor moved to its ends: 120 gives 482.4, cut to 482,
// so row -36. For -3 the offset is -12.06, and cutting toward zero gives -12 and row 458; rounding
// down would give 459.
TEST(BoxGlyph, OutlierCirclesOnTheCentreLine) {
    tarn::common::Frame f = frame();
    const std::vector<double> outliers = {120.0, -3.0, NOT_A_NUMBER};
    boxplot::draw_outliers_vertical(f, 300, outliers, 0x636efa, 3.0, 0.0, 100.0);
    const auto circles = elements(f.page, "circle");
    EXPECT_EQ(column(circles, "cy"), (Strings{"-36", "458", "446"}));
    EXPECT_EQ(column(circles, "cx"), Strings(3, "300"));
    EXPECT_EQ(column(circles, "r"), Strings(3, "3.00"));
    // Position 0 means that the first circle opens the page text, with no group or other markup in
    // front of it.
    EXPECT_EQ(f.page.find("<circle cx=\"300\" cy=\"-36\" r=\"3.00\" fill=\"#636efa\" fill-opacity=\"0.75\" "
                          "stroke=\"#fff\" stroke-width=\"0.8\"/><circle cx=\"300\" cy=\"458\""),
              0u);
    tarn::common::Frame empty = frame();
    boxplot::draw_outliers_vertical(empty, 300, {}, 0x636efa, 3.0, 0.0, 100.0);
    EXPECT_EQ(empty.page, "");
}

}  // namespace
