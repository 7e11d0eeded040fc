// The continuous-hue, sized and rug drawings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "families/scatter/scatter_page_probe.h"
#include "services/plot/statistical/scatter/colour_ramp.h"
#include "services/plot/statistical/scatter/render_scatter_variant_html.h"

namespace scatter = tarn::scatter;
using Code = scatter::ScatterVariant::Code;
using Strings = std::vector<std::string>;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::scatter_spec;

namespace {

scatter::ScatterSpec coloured(Code variant, std::vector<double> values) {
    scatter::ScatterSpec s = scatter_spec({1, 2, 3}, {1, 2, 3});
    s.variant = variant;
    s.color_values = std::move(values);
    return s;
}

TEST(ScatterRamp, HalvesRoundAwayFromZero) {
    EXPECT_EQ(scatter::ramp_colour(0x636efa, 0xf43f5e, 0), 0x636efau);
    EXPECT_EQ(scatter::ramp_colour(0x636efa, 0xf43f5e, 1), 0xf43f5eu);
    EXPECT_EQ(scatter::ramp_colour(0x636efa, 0xf43f5e, 0.5), 0xac57acu);
    EXPECT_EQ(scatter::ramp_colour(0x636efa, 0xf43f5e, NAN), 0u);
}

TEST(ScatterContinuousHue, PointsAlongTheRampAndTheColourBar) {
    const std::string page = scatter::render_scatter_variant_html(coloured(Code::ContinuousHue, {0, 5, 10}));
    EXPECT_EQ(column(elements(page, "circle", "fill-opacity=\"0.82\""), "fill"),
              (Strings{"#636efa", "#ac57ac", "#f43f5e"}));
    EXPECT_EQ(column(tarn_test::point_groups(page), "data-v"), (Strings{"0.00", "5.00", "10.00"}));
    EXPECT_EQ(column(elements(page, "stop"), "offset"),
              (Strings{"0.00", "0.14", "0.29", "0.43", "0.57", "0.71", "0.86", "1.00"}));
    const auto bar = elements(page, "rect", "url(#twschg)");
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0]["x"], "834");
    EXPECT_EQ(bar[0]["height"], "398");
    EXPECT_EQ(tarn_test::texts(elements(page, "text", "x=\"852\"")), (Strings{"10.00", "0.00"}));
    EXPECT_EQ(tarn_test::data_tw(page), "56,38,764,410");
}

TEST(ScatterContinuousHue, ColourBarFiguresInTheTickForm) {
    // Figures of a dozen digits ran past the picture's edge.
    const auto figures = [](std::vector<double> values) {
        return tarn_test::texts(elements(
            scatter::render_scatter_variant_html(coloured(Code::ContinuousHue, std::move(values))), "text", "x=\"852\""));
    };
    EXPECT_EQ(figures({1e12, 5e12, 1e13}), (Strings{"10.00T", "1.00T"}));
    EXPECT_EQ(figures({-4.5e12, 0, 4.5e12}), (Strings{"4.50T", "-4.50T"}));
    EXPECT_EQ(figures({0.25, 0.5, 0.75}), (Strings{"0.75", "0.25"}));
}

TEST(ScatterContinuousHue, MissingEqualAndNonNumberValues) {
    const std::string short_values = scatter::render_scatter_variant_html(coloured(Code::ContinuousHue, {4, NAN}));
    EXPECT_EQ(column(elements(short_values, "circle", "fill-opacity"), "fill"),
              (Strings{"#636efa", "#000000", "#636efa"}));
    EXPECT_EQ(tarn_test::point_groups(short_values)[2]["data-v"], "4.00");
    const std::string equal = scatter::render_scatter_variant_html(coloured(Code::ContinuousHue, {7, 7, 7}));
    EXPECT_EQ(column(elements(equal, "circle", "fill-opacity"), "fill"), (Strings{"#636efa", "#636efa", "#636efa"}));
    // No value at all: the range 0 to 1, the low colour, and the bar reads its two ends.
    const std::string none = scatter::render_scatter_variant_html(coloured(Code::ContinuousHue, {}));
    EXPECT_EQ(column(tarn_test::point_groups(none), "data-v"), (Strings{"0.00", "0.00", "0.00"}));
    EXPECT_EQ(tarn_test::texts(elements(none, "text", "x=\"852\"")), (Strings{"1.00", "0.00"}));
    scatter::ScatterSpec tiny = coloured(Code::ContinuousHue, {1});
    tiny.height = 100;
    EXPECT_EQ(elements(scatter::render_scatter_variant_html(tiny), "rect", "url(#twschg)")[0]["height"], "40");
}

TEST(ScatterSized, LegendOfFourSizes) {
    const std::string page = scatter::render_scatter_variant_html(coloured(Code::Sized, {2, 3, 4}));
    const auto legend = elements(page, "circle", "stroke-width=\"1\"");
    EXPECT_EQ(column(legend, "cy"), (Strings{"94", "140", "186", "232"}));
    EXPECT_EQ(column(legend, "r"), (Strings{"4.00", "8.67", "13.33", "18.00"}));
    EXPECT_EQ(column(legend, "fill"), (Strings{"#636efa", "#935ec6", "#c44f92", "#f43f5e"}));
    EXPECT_EQ(tarn_test::texts(elements(page, "text", "x=\"822\"")), (Strings{"2.00", "2.67", "3.33", "4.00"}));
    EXPECT_EQ(elements(page, "text", "font-weight=\"700\" fill=\"#64748b\"")[0]["x"], "782");
    EXPECT_EQ(tarn_test::data_tw(page), "56,38,714,410");
    const auto dots = elements(page, "circle", "data-idx");
    EXPECT_EQ(column(dots, "r"), (Strings{"4.00", "11.00", "18.00"}));
}

TEST(ScatterSized, MissingValuesAndSizeLimits) {
    scatter::ScatterSpec s = coloured(Code::Sized, {});
    s.min_size = 10;
    s.max_size = 5;
    s.stroke_width = 0.2;
    const std::string page = scatter::render_scatter_variant_html(s);
    const auto dots = elements(page, "circle", "data-idx");
    EXPECT_EQ(column(dots, "data-v"), (Strings{"0.00", "0.00", "0.00"}));
    EXPECT_EQ(dots[0]["r"], "10.00");
    EXPECT_EQ(dots[0]["stroke-width"], "1.00");
    EXPECT_EQ(column(elements(page, "circle", "stroke-width=\"1\""), "r").back(), "11.00");
    EXPECT_EQ(tarn_test::texts(elements(page, "text", "font-size=\"11\" fill=\"#475569\"")),
              (Strings{"0.00", "0.33", "0.67", "1.00"}));
}

TEST(ScatterRug, BandsAndTicksAlongBothAxes) {
    scatter::ScatterSpec s = scatter_spec({1, 2, 3}, {1, 5, 3});
    s.variant = Code::Rug;
    s.labels = {"a"};
    const std::string page = scatter::render_scatter_variant_html(s);
    const auto bands = elements(page, "rect", "fill=\"#eceefe\"");
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0]["y"], "432.00");
    EXPECT_EQ(bands[0]["width"], "824");
    EXPECT_EQ(bands[1]["width"], "16.00");
    EXPECT_EQ(bands[1]["height"], "410");
    const auto ticks = elements(page, "line", "stroke-opacity=\"0.8\"");
    ASSERT_EQ(ticks.size(), 6u);
    EXPECT_EQ(ticks[0]["x1"], "100");
    EXPECT_EQ(ticks[0]["y2"], "432.00");
    EXPECT_EQ(ticks[3]["y1"], "67");
    EXPECT_EQ(ticks[3]["x2"], "72.00");
    const auto groups = tarn_test::point_groups(page);
    EXPECT_TRUE(groups[0].has("data-lbl"));
    EXPECT_FALSE(groups[1].has("data-lbl"));
    EXPECT_EQ(elements(page, "circle", "fill-opacity=\"0.82\"").size(), 3u);
}

}  // namespace
