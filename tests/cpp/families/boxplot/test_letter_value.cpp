// The letter-value box plot.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "families/boxplot/box_page_probe.h"
#include "services/plot/statistical/boxplot/letter_value.h"

namespace letter_value = tarn::boxplot::letter_value;
using tarn_test::box_groups;
using tarn_test::box_spec;
using tarn_test::column;
using tarn_test::elements;
using Strings = std::vector<std::string>;

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// Nine sorted values make the quantiles easy to check by hand: quantile p sits at position 8 * p,
// so the quartiles fall on the third and seventh value without interpolation.
const std::vector<double> GROUP_A = {1.2, 2.4, 2.7, 3.1, 3.5, 3.8, 4.2, 5.1, 6.0};
const std::vector<double> GROUP_B = {2.0, 2.8, 3.2, 3.6, 4.1, 4.5, 5.0, 5.7, 6.5};
const std::vector<double> GROUP_C = {1.8, 2.2, 2.6, 3.0, 3.4, 3.9, 4.3, 4.9, 5.5};

// The rectangles of one category share its data-idx, so this returns its levels in drawing order,
// from the widest at the median to the narrowest.
std::vector<tarn_test::Element> levels(const std::string& page, const std::string& idx = "0") {
    return elements(page, "rect", "data-idx=\"" + idx + "\"");
}

// The median line has no class or index; its stroke width of 2.2 is what sets it apart from the
// other lines.
std::vector<tarn_test::Element> median_lines(const std::string& page) {
    return elements(page, "line", "stroke-width=\"2.2\"");
}

// Level i covers the quantiles 0.5 / 2^i and its mirror. For 6.25% in the first group the position
// is 8 * 0.0625 = 0.5, halfway from 1.2 to 2.4, so 1.80; the upper side lies halfway from 5.1 to
// 6.0, so 5.55. The half-width shrinks by a quarter of 84 at each level: 84, 63, 42, 21.
TEST(LetterValue, WorkedExampleOfThreeCategories) {
    const std::string page = letter_value::render(box_groups({"A", "B", "C"}, {GROUP_A, GROUP_B, GROUP_C}));
    const auto a = levels(page);
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(column(a, "data-kv-Quantile"), (Strings{"50.00", "25.00", "12.50", "6.25"}));
    EXPECT_EQ(column(a, "data-kv-LowerVal"), (Strings{"3.50", "2.70", "2.40", "1.80"}));
    EXPECT_EQ(column(a, "data-kv-UpperVal"), (Strings{"3.50", "4.20", "5.10", "5.55"}));
    EXPECT_EQ(column(a, "x"), (Strings{"96", "117", "138", "159"}));
    EXPECT_EQ(column(a, "y"), (Strings{"269", "222", "161", "130"}));
    EXPECT_EQ(column(a, "width"), (Strings{"168", "126", "84", "42"}));
    EXPECT_EQ(column(a, "height"), (Strings{"2", "101", "183", "254"}));
    EXPECT_EQ(column(a, "fill-opacity"), (Strings{"0.73", "0.59", "0.46", "0.32"}));
    EXPECT_EQ(a[0]["stroke"], "#fff");
    const auto median = median_lines(page);
    EXPECT_EQ(median[0]["x1"], "96");
    EXPECT_EQ(median[0]["x2"], "264");
    EXPECT_EQ(median[0]["y1"], "269");
    EXPECT_EQ(column(median, "x1"), (Strings{"96", "332", "568"}));  // centres 180, 416, 652
    EXPECT_EQ(column(tarn_test::swatches(page), "x"), Strings(3, "782"));
    EXPECT_NE(page.find("<rect data-idx=\"0\" data-lbl=\"A\" data-kv-Quantile=\"50.00\" data-kv-LowerVal"),
              std::string::npos);
}

// When given is false the depth is ignored and the spec keeps its own default, which is a
// different case from an explicit 0.
struct DepthCase {
    bool given;
    std::uint64_t depth;
    Strings opacities;
};

class LetterValueDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(LetterValueDepth, HeldToTwoToSevenLevels) {
    auto spec = box_spec(Strings(9, "A"), GROUP_A);
    if (GetParam().given) spec.boxen_depth = GetParam().depth;
    EXPECT_EQ(column(levels(letter_value::render(spec)), "fill-opacity"), GetParam().opacities);
}

// Depths 0 and 1 are raised to 2, and the largest 64-bit number is brought down to 7. The first
// level keeps 0.73 at any depth, and each further one loses 0.55 / depth: for 5 levels that is
// 0.11 a step, ending at 0.29.
INSTANTIATE_TEST_SUITE_P(
    Depths, LetterValueDepth,
    ::testing::Values(DepthCase{false, 0, {"0.73", "0.59", "0.46", "0.32"}}, DepthCase{true, 0, {"0.73", "0.46"}},
                      DepthCase{true, 1, {"0.73", "0.46"}}, DepthCase{true, 2, {"0.73", "0.46"}},
                      DepthCase{true, 5, {"0.73", "0.62", "0.51", "0.40", "0.29"}},
                      DepthCase{true, 7, {"0.73", "0.65", "0.57", "0.49", "0.42", "0.34", "0.26"}},
                      DepthCase{true, ~std::uint64_t{0}, {"0.73", "0.65", "0.57", "0.49", "0.42", "0.34", "0.26"}}));

// Without a legend the plot is 818 wide, so the centre is 62 + 409 = 471, and the half-width 294
// is 0.36 * 818 cut to a whole pixel.
TEST(LetterValue, OneCategoryTakesTheWholeWidth) {
    const std::string page = letter_value::render(box_spec(Strings(9, "A"), GROUP_A));
    EXPECT_TRUE(tarn_test::swatches(page).empty());
    EXPECT_EQ(median_lines(page)[0]["x1"], std::to_string(471 - 294));
    EXPECT_NE(page.find("var data=[];"), std::string::npos);
}

TEST(LetterValue, DegenerateCategories) {
    // One value: every level on it, 2 pixels high and narrowing. All NaN:
    // every level at 0, which joins the axis. All equal: the middle row.
    const std::string single = letter_value::render(box_groups({"one", "none"}, {{4.0}, {NOT_A_NUMBER, NOT_A_NUMBER}}));
    const auto one = levels(single, "0");
    EXPECT_EQ(column(one, "height"), Strings(4, "2"));
    EXPECT_EQ(column(one, "y"), Strings(4, median_lines(single)[0]["y1"]));
    // Each half-width is cut before it is doubled: of 127, three quarters is 95.25, so the second
    // level is 190 wide and not 191.
    EXPECT_EQ(column(one, "width"), (Strings{"254", "190", "126", "62"}));
    const auto none = levels(single, "1");
    EXPECT_EQ(column(none, "data-kv-LowerVal"), Strings(4, "0.00"));
    // The zeros standing in for the NaN category stretch the axis to 0 to 4, and a margin of 6% of
    // that span puts the lowest tick at -0.24.
    EXPECT_EQ(elements(single, "text", "class=\"tw-yt\"")[0].text, "-0.24");
    EXPECT_TRUE(elements(single, "circle").empty());

    const std::string equal = letter_value::render(box_spec(Strings(3, "A"), {2.0, 2.0, 2.0}));
    EXPECT_EQ(column(levels(equal), "y"), Strings(4, "245"));
    EXPECT_EQ(median_lines(equal)[0]["y1"], "245");
}

// Two values show the interpolation below zero: a quarter of the way from -3 to -1 is -2.5, and
// three quarters is -1.5. The outlier circle is grey and not in the colour of its category, with a
// radius of 2.5.
TEST(LetterValue, NegativeLettersAndGreyOutliers) {
    const auto neg = levels(letter_value::render(box_spec({"A", "A"}, {-3.0, -1.0})));
    EXPECT_EQ(neg[1]["data-kv-LowerVal"], "-2.50");
    EXPECT_EQ(neg[1]["data-kv-UpperVal"], "-1.50");
    const std::string page = letter_value::render(box_spec(Strings(5, "A"), {1, 2, 3, 4, 100}));
    const auto circles = elements(page, "circle");
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0]["fill"], "#6b7280");
    EXPECT_EQ(circles[0]["r"], "2.5");
}

// The minimum width applies to the boxes alone. The base half-width of 2 is raised for each level
// to give 8 pixels, but the median line keeps it and starts at 62 + 4 - 2 = 64, inside the box.
TEST(LetterValue, NarrowPicturesKeepEightPixelBoxes) {
    auto spec = box_spec(Strings(9, "A"), GROUP_A);
    spec.width = 90;  // plot width 8: base half-width 2
    const std::string page = letter_value::render(spec);
    EXPECT_EQ(column(levels(page), "width"), Strings(4, "8"));
    EXPECT_EQ(median_lines(page)[0]["x1"], std::to_string(62 + 4 - 2));
}

// The axis label is cut to 22 characters to fit under its box, so the hover text is the place
// where the full name can still be read.
TEST(LetterValue, LongNamesWholeInTheHoverText) {
    const std::string name(30, 'n');
    const std::string page = letter_value::render(box_spec({name, name}, {1, 2}));
    EXPECT_EQ(levels(page)[0]["data-lbl"], name);
    EXPECT_EQ(elements(page, "text", "class=\"tw-xt\"")[0].text, std::string(22, 'n'));
}

}  // namespace
