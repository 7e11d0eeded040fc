// Grouped boxes: one box per series in every category.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "families/boxplot/box_page_probe.h"
#include "services/plot/statistical/boxplot/basic.h"
#include "services/plot/statistical/boxplot/grouped.h"

namespace boxplot = tarn::boxplot;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// Labels name categories here and series_names name the boxes inside them, unlike the flat form,
// where there is one label for each value. Leaving the names out gives boxes without hover label
// and no legend.
boxplot::BoxplotSpec grouped(Strings labels, std::vector<std::vector<double>> series, Strings names = {}) {
    boxplot::BoxplotSpec s;
    s.variant = boxplot::BoxplotVariant::Grouped;
    s.labels = std::move(labels);
    s.series = std::move(series);
    s.series_names = std::move(names);
    return s;
}

std::vector<tarn_test::Element> boxes(const std::string& page) { return elements(page, "rect", "data-idx="); }

// The plot is 698 wide from column 62, so a category takes 232.67 and the tick labels sit on the
// cut middles 178, 411 and 643. Boxes come out category by category, and data-idx counts the
// series within a category, so it starts again at 0 each time.
TEST(BoxGrouped, LayoutOfThreeCategoriesAndTwoSeries) {
    const std::string page = boxplot::grouped::render(grouped({"a", "b", "c"}, {{1, 2, 3}, {4, 5, 6}}, {"x", "y"}));
    const auto b = boxes(page);
    // Box centres 133 and 224, 366 and 457, 598 and 689; half-width 32.
    EXPECT_EQ(column(b, "x"), (Strings{"101", "192", "334", "425", "566", "657"}));
    EXPECT_EQ(column(b, "width"), Strings(6, "64"));
    EXPECT_EQ(column(b, "data-idx"), (Strings{"0", "1", "0", "1", "0", "1"}));
    EXPECT_EQ(column(b, "data-lbl"), (Strings{"x", "y", "x", "y", "x", "y"}));
    EXPECT_EQ(column(elements(page, "text", "class=\"tw-xt\""), "x"), (Strings{"178", "411", "643"}));
    EXPECT_EQ(elements(page, "line", "class=\"tw-ax-x\"")[0]["x2"], std::to_string(62 + 698));
    const auto legend = tarn_test::swatches(page);
    EXPECT_EQ(column(legend, "x"), Strings(2, "772"));
    EXPECT_EQ(column(legend, "fill"), (Strings{"#636efa", "#ef553b"}));
    // Each box sits in a group tagged with its series number, the tag that ties it to its legend
    // entry, and the group begins with a whisker.
    EXPECT_NE(page.find("<g data-series=\"1\"><line"), std::string::npos);
}

// The slice length is the value count divided by the categories, rounded up: 7 / 3 gives 3, and
// the last category gets the remaining one. The medians 2, 5 and 7 show that slices are taken in
// input order.
TEST(BoxGrouped, SeriesAreCutIntoOneSlicePerCategory) {
    // Seven values over three categories: slices of 3, 3 and 1; repeated
    // labels stay separate categories.
    const std::string page =
        boxplot::grouped::render(grouped({"a", "b", "a"}, {{1, 2, 3, 4, 5, 6, 7}, {10, 20, 30, 40, 50, 60, 70}}));
    const auto b = boxes(page);
    EXPECT_EQ(column(b, "data-kv-N"), (Strings{"3", "3", "3", "3", "1", "1"}));
    EXPECT_EQ(column(b, "data-kv-Median"), (Strings{"2.00", "20.00", "5.00", "50.00", "7.00", "70.00"}));
    EXPECT_EQ(texts(elements(page, "text", "class=\"tw-xt\"")), (Strings{"a", "b", "a"}));
}

// Three series without labels make three categories, and each series is then still cut across all
// three. That gives nine boxes of one value each, not three boxes of three.
TEST(BoxGrouped, WithoutLabelsEachSeriesNamesACategory) {
    const std::string page = boxplot::grouped::render(grouped({}, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));
    EXPECT_EQ(texts(elements(page, "text", "class=\"tw-xt\"")), (Strings{"G1", "G2", "G3"}));
    EXPECT_EQ(column(boxes(page), "data-kv-N"), Strings(9, "1"));
}

// Without series the spec is read as flat labels and values and handed to the basic drawing, where
// the two "a" labels are no longer separate categories. With no values either, there is no page at
// all.
TEST(BoxGrouped, NothingToGroupDrawsTheBasicPage) {
    boxplot::BoxplotSpec spec = grouped({"a", "b", "a"}, {});
    spec.values = {1, 2, 3};
    spec.show_points = true;
    EXPECT_EQ(tarn_test::without_ids(boxplot::grouped::render(spec)),
              tarn_test::without_ids(boxplot::basic::render_with(spec, false, true, false)));
    EXPECT_EQ(boxplot::grouped::render(grouped({}, {})), "");
}

// The slice length is worked out for each series alone: four values over two categories give 2 and
// 2, one value gives 1 and then nothing. An empty slice still takes its place with count 0, so the
// later boxes keep their index and colour.
TEST(BoxGrouped, ShortAndEmptySeriesGetAllZeroBoxes) {
    // The second series runs out after one category; the third is empty.
    const std::string page = boxplot::grouped::render(grouped({"a", "b"}, {{1, 2, 3, 4}, {5}, {}}));
    const auto b = boxes(page);
    EXPECT_EQ(column(b, "data-kv-N"), (Strings{"2", "1", "0", "2", "0", "0"}));
    EXPECT_EQ(b[5]["data-kv-Median"], "0.00");
}

// Legend rows are 22 pixels apart and are placed by series number. The empty second name therefore
// leaves row 66 blank, and "s2" stays on 88 instead of moving up.
TEST(BoxGrouped, LegendRowsFollowTheSeriesNames) {
    // One named series still has its entry; names shorter than the series
    // leave the later boxes unlabelled and without entry, rows kept.
    const std::string one = boxplot::grouped::render(grouped({"a"}, {{1, 2}}, {"only"}));
    EXPECT_EQ(column(tarn_test::swatches(one), "x"), Strings{"772"});
    const std::string page = boxplot::grouped::render(grouped({"a"}, {{1}, {2}, {3}, {4}, {5}}, {"s0", "", "s2"}));
    EXPECT_EQ(column(tarn_test::swatches(page), "y"), (Strings{"44", "88"}));
    EXPECT_EQ(column(boxes(page), "data-lbl"), (Strings{"s0", "", "s2", "", ""}));
    EXPECT_TRUE(tarn_test::swatches(boxplot::grouped::render(grouped({"a"}, {{1}, {2}}))).empty());
}

// Series 3 and 4 take colours 3 % 3 = 0 and 4 % 3 = 1 of the palette.
TEST(BoxGrouped, PaletteRepeatsOverTheSeries) {
    boxplot::BoxplotSpec spec = grouped({"a"}, {{1}, {2}, {3}, {4}, {5}});
    spec.palette = {0x111111, 0x222222, 0x333333};
    EXPECT_EQ(column(boxes(boxplot::grouped::render(spec)), "fill"),
              (Strings{"#111111", "#222222", "#333333", "#111111", "#222222"}));
}

// NaN values leave the statistics at zero, and an axis with no span is widened by 0.06 on either
// side. Without that widening there would be no range to scale by. The boxes then get their
// minimum height of 2.
TEST(BoxGrouped, AllNaNDataDrawsFlatBoxesOnZero) {
    const std::string page =
        boxplot::grouped::render(grouped({"a", "b"}, {{NOT_A_NUMBER, NOT_A_NUMBER}, {NOT_A_NUMBER}}));
    EXPECT_EQ(texts(elements(page, "text", "class=\"tw-yt\"")).front(), "-0.06");
    EXPECT_EQ(texts(elements(page, "text", "class=\"tw-yt\"")).back(), "0.06");
    EXPECT_EQ(column(boxes(page), "height"), Strings(4, "2"));
}

// A negative plot width is carried through: the axis ends at 62 - 102 = -40, left of where it
// starts, and the four boxes are still written.
TEST(BoxGrouped, NarrowPicturesAreWrittenAsComputed) {
    boxplot::BoxplotSpec spec = grouped({"a", "b"}, {{1, 2}, {3, 4}});
    spec.width = 100;  // plot width -102
    const std::string page = boxplot::grouped::render(spec);
    EXPECT_EQ(elements(page, "line", "class=\"tw-ax-x\"")[0]["x2"], "-40");
    EXPECT_EQ(boxes(page).size(), 4u);
}

// The cap counts boxes, and whole categories are kept: 5 / 2 series gives 2 categories and so 4
// boxes. The slices are still cut for five categories, one value each, hence medians 1 and 6.
// Cutting again for two categories would put three values in the first slice and give 2.
TEST(BoxGrouped, TooManyBoxesKeepTheFirstCategoriesDrawnAsOnTheWholePage) {
    boxplot::BoxplotSpec spec = grouped({"a", "b", "c", "d", "e"}, {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}});
    testing::internal::CaptureStderr();
    const std::string page = boxplot::grouped::render(spec, 5);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tarnwick: grouped box plot limited to its first 2 of 5 categories and 2 of 2 series\n");
    EXPECT_EQ(texts(elements(page, "text", "class=\"tw-xt\"")), (Strings{"a", "b"}));
    EXPECT_EQ(column(boxes(page), "data-kv-Median"), (Strings{"1.00", "6.00", "2.00", "7.00"}));

    // Ten boxes meet the cap exactly, which is allowed and prints nothing. GoogleTest permits one
    // stderr capture at a time, so each is read back before the next begins.
    testing::internal::CaptureStderr();
    const std::string whole = boxplot::grouped::render(spec, 10);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(boxes(whole).size(), 10u);

    // More series than the cap: one category of the first series.
    testing::internal::CaptureStderr();
    // At least one category is kept even when its series alone exceed the cap; the series are then
    // cut as well, here to two of three.
    const std::string wide = boxplot::grouped::render(grouped({"a", "b"}, {{1}, {2}, {3}}), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("first 1 of 2 categories and 2 of 3 series"),
              std::string::npos);
    EXPECT_EQ(boxes(wide).size(), 2u);
}

}  // namespace
