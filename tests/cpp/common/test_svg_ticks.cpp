/*
 * Checks tick labels, axis lines and grid lines as SVG text. A tick is written in two stages: a
 * form is chosen from the ends of the axis and its number of steps, then a single value is written
 * in that form. The label therefore depends on the whole axis and not on the value alone, which is
 * why each case carries both ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "services/plot/statistical/common/svg_ticks.h"

namespace common = tarn::common;

namespace {

constexpr double INFINITE = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// The content of the single text element written.
std::string label_of(const std::string& element) {
    // The first ">" ends the opening tag and the content runs up to the closing tag. This holds
    // for a single text element without children.
    const auto open = element.find('>');
    const auto close = element.find("</text>");
    return element.substr(open + 1, close - open - 1);
}

// A tick of an axis of five steps from `first` to `last`.
struct TickCase {
    double first;
    double last;
    double value;
    const char* label;
};

// Sound axes keep the forms they always had; an axis that would mix forms,
// saturate or write neighbours alike takes one form that holds its values.
class TickX : public ::testing::TestWithParam<TickCase> {};
TEST_P(TickX, LabelForm) {
    const TickCase c = GetParam();
    std::string out;
    // The form is built from the ends of the axis and the value is passed separately, so a value
    // need not lie on a step.
    common::svg_tick_x(out, 1, 2, c.value, common::x_tick_form(c.first, c.last, 5));
    EXPECT_EQ(label_of(out), c.label) << c.value;
}
// Whole-number forms cut and do not round: 9999.9 gives 9999. From 0 to 25000 the steps are 5000
// apart, and 5000 beside 10k would mix forms, so plain digits serve the whole axis and zero is
// "0", not "0.00". Negative zero loses its sign, while -0.004 keeps it.
INSTANTIATE_TEST_SUITE_P(
    Table, TickX,
    ::testing::Values(TickCase{10000, 60000, 10000, "10k"}, TickCase{10000, 60000, 12345.6, "12k"},
                      TickCase{1000, 6000, 9999.9, "9999"}, TickCase{1000, 6000, 2500.7, "2500"},
                      TickCase{0, 5, 0.005, "0.01"}, TickCase{-5, 0, -0.004, "-0.00"}, TickCase{0, 5, 0, "0.00"},
                      TickCase{0, 5, -0.0, "0.00"}, TickCase{NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER, "0.00"},
                      TickCase{0, 25000, 15500, "15500"}, TickCase{0, 25000, 0, "0"},
                      TickCase{0, 5e6, 999999, "1.00M"}, TickCase{0, 1e12, INFINITE, "inf"},
                      TickCase{-1e12, 0, -1e12, "-1.00T"}));

class TickY : public ::testing::TestWithParam<TickCase> {};
TEST_P(TickY, LabelForm) {
    const TickCase c = GetParam();
    std::string out;
    common::svg_tick_y(out, 1, 2, c.value, common::y_tick_form(c.first, c.last, 5));
    EXPECT_EQ(label_of(out), c.label) << c.value;
}
// The y axis does not shorten to k: 12345.6 is 12345 here and 12k on the same x axis. From 0 to
// 0.04 the steps are 0.008 apart; two decimals would show both 0.016 and 0.024 as 0.02, so a third
// is added.
INSTANTIATE_TEST_SUITE_P(
    Table, TickY,
    ::testing::Values(TickCase{1000, 6000, 1000, "1000"}, TickCase{0, 500, 0.125, "0.13"},
                      TickCase{10000, 60000, 12345.6, "12345"}, TickCase{-6000, -1000, -2500.5, "-2500"},
                      TickCase{0, 500, -0.0, "0.00"}, TickCase{0, 500, NOT_A_NUMBER, "0.00"},
                      TickCase{0, 2771, 554.2, "554"}, TickCase{0, 1e12, 1e12, "1.00T"},
                      TickCase{-1e15, 1e15, -INFINITE, "-inf"}, TickCase{0, 0.04, 0.012, "0.012"}));

TEST(SvgTicks, ElementForms) {
    std::string x;
    common::svg_tick_x(x, 10, 20, 1, common::x_tick_form(0, 5, 5));
    // An x label is centred on its tick, while a y label ends at its position and so grows to the
    // left, away from the plot.
    EXPECT_EQ(x,
              "<text x=\"10\" y=\"20\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" "
              "font-size=\"9\" fill=\"#6b7280\" class=\"tw-xt\">1.00</text>");
    std::string y;
    common::svg_tick_y(y, -3, 0, 1, common::y_tick_form(0, 5, 5));
    EXPECT_EQ(y,
              "<text x=\"-3\" y=\"0\" text-anchor=\"end\" font-family=\"Arial,sans-serif\" "
              "font-size=\"9\" fill=\"#6b7280\" class=\"tw-yt\">1.00</text>");
}

TEST(SvgTicks, AxisLinesYFirstThenX) {
    std::string out;
    // The arguments are left, top, width and height, from which the far ends follow: 42 + 426 =
    // 468 and 56 + 684 = 740.
    common::svg_axis_lines(out, 56, 42, 684, 426);
    EXPECT_EQ(out,
              "<line x1=\"56\" y1=\"42\" x2=\"56\" y2=\"468\" stroke=\"#6b7280\" stroke-width=\"1\" "
              "class=\"tw-ax-y\"/><line x1=\"56\" y1=\"468\" x2=\"740\" y2=\"468\" "
              "stroke=\"#6b7280\" stroke-width=\"1\" class=\"tw-ax-x\"/>");
}

TEST(SvgTicks, GridLinesHiddenStillWritten) {
    std::string on, off;
    // The arguments run x1, x2, then y. The vertical counterpart below takes its fixed coordinate
    // first: x, then y1 and y2.
    common::svg_hgrid_vis(on, 1, 9, 5, true);
    common::svg_hgrid_vis(off, 1, 9, 5, false);
    EXPECT_EQ(on,
              "<line x1=\"1\" y1=\"5\" x2=\"9\" y2=\"5\" stroke=\"#6b7280\" stroke-width=\"0.8\" "
              "stroke-opacity=\"0.65\" class=\"tw-gl\"/>");
    EXPECT_EQ(off,
              "<line x1=\"1\" y1=\"5\" x2=\"9\" y2=\"5\" stroke=\"#6b7280\" stroke-width=\"0.8\" "
              "stroke-opacity=\"0.65\" class=\"tw-gl\" style=\"display:none\"/>");
    std::string v;
    common::svg_vgrid_vis(v, 7, 36, 432, false);
    EXPECT_EQ(v,
              "<line x1=\"7\" y1=\"36\" x2=\"7\" y2=\"432\" stroke=\"#6b7280\" stroke-width=\"0.8\" "
              "stroke-opacity=\"0.65\" class=\"tw-gl\" style=\"display:none\"/>");
}

}  // namespace
