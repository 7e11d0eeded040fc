// The basic, notched, points and outliers box plots drawn by one renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "families/boxplot/box_page_probe.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/boxplot/basic.h"

namespace basic = tarn::boxplot::basic;
using tarn_test::box_groups;
using tarn_test::box_spec;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

const std::vector<double> OUTLIER_A = {1.2, 2.4, 2.7, 3.1, 3.5, 3.8, 4.2, 5.1, 6.0, 15.0, -6.0};
const std::vector<double> GROUP_B = {2.0, 2.8, 3.2, 3.6, 4.1, 4.5, 5.0, 5.7, 6.5};
const std::vector<double> GROUP_C = {1.8, 2.2, 2.6, 3.0, 3.4, 3.9, 4.3, 4.9, 5.5};

// Notched boxes are polygons, so this finds none of them.
std::vector<tarn_test::Element> boxes(const std::string& page) { return elements(page, "rect", "data-idx="); }

// The three flags of render_with are, in order, notches, jittered points and outlier mode. The id
// counter is read before and after because an empty result must not use up a page id.
TEST(BoxBasic, NoLabelsOrNoValuesGiveNoPageAndTakeNoId) {
    const std::uint64_t before = tarn::hover::CHART_ID.load();
    EXPECT_EQ(basic::render_with(box_spec({}, {1, 2}), false, false, false), "");
    EXPECT_EQ(basic::render_with(box_spec({"a"}, {}), false, true, true), "");
    EXPECT_EQ(tarn::hover::CHART_ID.load(), before);
}

// With a legend the three slots are 236 pixels wide from x = 62, which puts the centres at 62 +
// 118 = 180, then 416 and 652. The legend rows are 22 pixels apart.
TEST(BoxBasic, ThreeCategoriesAtTheDefaultSize) {
    const std::string page =
        basic::render_with(box_groups({"A", "B", "C"}, {{1, 2}, {3, 4}, {5, 6}}), false, false, false);
    const auto b = boxes(page);
    EXPECT_EQ(column(b, "x"), (Strings{"114", "350", "586"}));  // centres 180, 416, 652; half-width 66
    EXPECT_EQ(column(b, "width"), Strings(3, "132"));
    const auto labels = elements(page, "text", "class=\"tw-xt\"");
    EXPECT_EQ(column(labels, "x"), (Strings{"180", "416", "652"}));
    EXPECT_EQ(column(labels, "y"), Strings(3, "462"));
    const auto legend = tarn_test::swatches(page);
    EXPECT_EQ(column(legend, "x"), Strings(3, "782"));
    EXPECT_EQ(column(legend, "y"), (Strings{"44", "66", "88"}));
    EXPECT_EQ(tarn_test::data_tw(page), "");
    EXPECT_NE(page.find("<g data-series=\"2\"><line"), std::string::npos);
}

TEST(BoxBasic, TooltipStatisticsReadAsThemselvesAtAnyMagnitude) {
    // Two decimals wrote "0.00" for statistics near 1e-9 and saturated at
    // 2^64 hundredths ("184467440737095516.15" for every one past 1.8e17).
    struct Case {
        std::vector<double> values;
        Strings median_q1_q3_min_max;
    };
    // Five evenly spaced values put the quartiles on whole positions, so every statistic is one of
    // the inputs and the expected text involves no interpolation. No value is an outlier, so Min
    // and Max are the ends of the data.
    for (const Case& c : std::vector<Case>{
             {{1e18, 2e18, 3e18, 4e18, 5e18}, {"3.00e18", "2.00e18", "4.00e18", "1.00e18", "5.00e18"}},
             {{-5e18, -4e18, -3e18, -2e18, -1e18}, {"-3.00e18", "-4.00e18", "-2.00e18", "-5.00e18", "-1.00e18"}},
             {{1e-9, 2e-9, 3e-9, 4e-9, 5e-9}, {"3.00e-9", "2.00e-9", "4.00e-9", "1.00e-9", "5.00e-9"}},
             {{1, 2, 3, 4, 5}, {"3.00", "2.00", "4.00", "1.00", "5.00"}}}) {
        const std::string page =
            basic::render_with(box_spec(Strings(c.values.size(), "A"), c.values), false, false, false);
        const auto b = boxes(page);
        ASSERT_EQ(b.size(), 1u);
        EXPECT_EQ((Strings{b[0]["data-kv-Median"], b[0]["data-kv-Q1"], b[0]["data-kv-Q3"], b[0]["data-kv-Min"],
                           b[0]["data-kv-Max"]}),
                  c.median_q1_q3_min_max)
            << c.values[0];
    }
}

// Without a legend the plot is 818 pixels wide from x = 62, so the single centre is 62 + 409 = 471
// and the box reaches 229 to either side.
TEST(BoxBasic, OneCategoryTakesTheWholeWidthWithoutLegend) {
    const std::string page = basic::render_with(box_spec({"A", "A"}, {1, 2}), false, false, false);
    EXPECT_EQ(boxes(page)[0]["x"], std::to_string(471 - 229));
    EXPECT_EQ(boxes(page)[0]["width"], "458");
    EXPECT_TRUE(tarn_test::swatches(page).empty());
    EXPECT_EQ(elements(page, "line", "class=\"tw-ax-x\"")[0]["x2"], std::to_string(62 + 818));
}

TEST(BoxBasic, OutlierModeNumbersTheOutliers) {
    tarn::boxplot::BoxplotSpec spec = box_groups({"A", "B", "C"}, {OUTLIER_A, GROUP_B, GROUP_C});
    // The numbers need both this flag and outlier mode; neither draws them alone.
    spec.show_text = true;
    const std::string page = basic::render_with(spec, false, false, true);
    const auto a = boxes(page)[0];
    EXPECT_EQ(a["data-kv-Q1"], "2.55");
    EXPECT_EQ(a["data-kv-Median"], "3.50");
    EXPECT_EQ(a["data-kv-Q3"], "4.65");
    EXPECT_EQ(a["data-kv-Min"], "1.20");
    EXPECT_EQ(a["data-kv-Max"], "6.00");
    EXPECT_EQ(a["data-kv-Outliers"], "2");
    // The first palette colour belongs to category A, so this picks out A's outliers.
    const auto circles = elements(page, "circle", "fill=\"#636efa\"");
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(column(circles, "r"), Strings(2, "4.50"));
    const auto numbers = elements(page, "text", "font-size=\"9\" fill=\"#6b7280\">");
    ASSERT_EQ(numbers.size(), 2u);  // A's only: B and C have no outliers
    EXPECT_EQ(texts(numbers), (Strings{"1", "2"}));
    EXPECT_EQ(column(numbers, "x"), Strings(2, "188"));
    // Eight pixels right of the line, three below the circle: "1" is at -6, "2" at 15.
    EXPECT_EQ(numbers[0]["y"], std::to_string(std::stoi(circles[0]["cy"]) + 3));
    EXPECT_EQ(numbers[1]["y"], std::to_string(std::stoi(circles[1]["cy"]) + 3));
    // Pixel rows grow downwards, so the lower value has the larger cy. Outliers are numbered in
    // ascending order, not input order: -6 is "1" although 15 comes first in the data.
    EXPECT_GT(std::stoi(circles[0]["cy"]), std::stoi(circles[1]["cy"]));
}

TEST(BoxBasic, OutliersCloserThanANumberShareOne) {
    // Outliers of 15 and 15.1 on an axis of some 15 units stand a pixel
    // apart, and "1" was written over "2": of outliers closer than a
    // number's height only the topmost keeps its number, and every dot stays.
    std::vector<double> close = OUTLIER_A;
    // Replaces the -6, so that both outliers lie on the upper side, next to each other.
    close.back() = 15.1;
    tarn::boxplot::BoxplotSpec spec = box_groups({"A"}, {close});
    spec.show_text = true;
    const std::string page = basic::render_with(spec, false, false, true);
    const auto circles = elements(page, "circle", "fill=\"#636efa\"");
    ASSERT_EQ(circles.size(), 2u);
    // Guards the premise of the test: the dots must really be closer than the font size of 9, or
    // both numbers would rightly appear.
    ASSERT_LT(std::abs(std::stoi(circles[0]["cy"]) - std::stoi(circles[1]["cy"])), 9);
    const auto numbers = elements(page, "text", "font-size=\"9\" fill=\"#6b7280\">");
    ASSERT_EQ(numbers.size(), 1u);
    // 15.1 (the second outlier) stands above 15 and keeps its number.
    EXPECT_EQ(texts(numbers), (Strings{"2"}));
    EXPECT_EQ(numbers[0]["y"], std::to_string(std::stoi(circles[1]["cy"]) + 3));
}

TEST(BoxBasic, BasicModeHasSmallerOutliersAndNoNumbers) {
    tarn::boxplot::BoxplotSpec spec = box_groups({"A"}, {OUTLIER_A});
    spec.show_text = true;
    const std::string page = basic::render_with(spec, false, false, false);
    EXPECT_EQ(column(elements(page, "circle"), "r"), Strings(2, "3.00"));
    EXPECT_TRUE(elements(page, "text", "font-size=\"9\" fill=\"#6b7280\">").empty());
}

// Selects by the radius text "2"; outlier circles are written "3.00" or "4.50" and do not match.
std::vector<tarn_test::Element> points(const std::string& page) { return elements(page, "circle", "r=\"2\""); }

TEST(BoxBasic, PointsJitterEveryFiniteValue) {
    // Three categories: half-width 66, spread 1.1 * 66; the first draw is
    // 0.85979..., so the first point lies int(0.35979 * 72.6 * 0.35 * 2) = 18
    // right of x 180.
    tarn::boxplot::BoxplotSpec spec = box_groups({"A", "B", "C"}, {{1, 2, 3}, {4, 5}, {6}});
    const std::string page = basic::render_with(spec, false, true, false);
    const auto p = points(page);
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[0]["cx"], "198");
    EXPECT_EQ(p[0]["fill"], "#636efa");
    EXPECT_EQ(p[0]["fill-opacity"], "0.55");
    EXPECT_EQ(p[5]["fill"], "#00cc96");
    // Two renders of one spec draw the same jitter and differ only in their page ids, which are
    // masked before comparing.
    EXPECT_EQ(tarn_test::without_ids(page), tarn_test::without_ids(basic::render_with(spec, false, true, false)));

    // With no jitter every point falls on the centre line of its category.
    spec.jitter = 0.0;
    EXPECT_EQ(column(points(basic::render_with(spec, false, true, false)), "cx"),
              (Strings{"180", "180", "180", "416", "416", "652"}));
}

// The value after the NaN keeps its horizontal place only if the NaN takes no draw from the jitter
// sequence. Equal cy values show that it does not stretch the axis either.
TEST(BoxBasic, ANonFiniteValueDrawsNoPointAndMovesNoOther) {
    const std::string plain = basic::render_with(box_spec({"A", "A", "A"}, {1, 2, 3}), false, true, false);
    const std::string with_nan =
        basic::render_with(box_spec({"A", "A", "A", "A"}, {1, NOT_A_NUMBER, 2, 3}), false, true, false);
    EXPECT_EQ(column(points(with_nan), "cx"), column(points(plain), "cx"));
    EXPECT_EQ(column(points(with_nan), "cy"), column(points(plain), "cy"));
}

TEST(BoxBasic, PaddedAxisOfANarrowRange) {
    const std::string page = basic::render_with(box_spec({"A", "A", "A"}, {0.2, 0.3, 0.4}), false, false, false);
    // The axis runs from about 0.14 to 0.46, beyond the data on both sides, in steps of about
    // 0.064 that are rounded to two decimals. The padding is even, so the median 0.3 lies at
    // mid-height, the 246 checked below.
    EXPECT_EQ(texts(elements(page, "text", "class=\"tw-yt\"")),
              (Strings{"0.14", "0.20", "0.27", "0.33", "0.40", "0.46"}));
    const auto median = elements(page, "line", "stroke-width=\"2.4\"");
    EXPECT_EQ(median[0]["y1"], "246");
}

TEST(BoxBasic, SortedByMedianColoursFollowTheDrawnOrder) {
    tarn::boxplot::BoxplotSpec spec = box_groups({"low", "high", "mid"}, {{1}, {9}, {5}});
    spec.sort_order = "desc";
    // Two colours for three categories, so the third drawn box takes the first colour again.
    spec.palette = {0x111111, 0x222222};
    const std::string page = basic::render_with(spec, false, false, false);
    const auto b = boxes(page);
    EXPECT_EQ(column(b, "data-lbl"), (Strings{"high", "mid", "low"}));
    // Colours and indices go by drawn position: "high" is second in the input but is drawn first
    // and takes the first colour.
    EXPECT_EQ(column(b, "fill"), (Strings{"#111111", "#222222", "#111111"}));
    EXPECT_EQ(column(b, "data-idx"), (Strings{"0", "1", "2"}));
    EXPECT_NE(page.find("<g data-series=\"0\"><line x1=\"180\""), std::string::npos);
    EXPECT_EQ(texts(elements(page, "text", "fill=\"#374151\"")), (Strings{"high", "mid", "low"}));
}

TEST(BoxBasic, NotchFlagDrawsPolygons) {
    const std::string page = basic::render_with(box_groups({"A", "B"}, {GROUP_B, GROUP_C}), true, false, false);
    EXPECT_EQ(elements(page, "polygon", "data-idx=").size(), 2u);
    EXPECT_TRUE(boxes(page).empty());
}

}  // namespace
