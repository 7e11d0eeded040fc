/*
 * Renders bar pages in the deluxe style and compares attributes of the drawn SVG elements with
 * values worked out by hand. A test fills a BarSpec, passes it to bar::deluxe::render with 'v' or
 * 'h' for the orientation, and picks the elements to compare out of the returned page by tag and
 * attribute text. The last test sends JSON requests through bar::build instead, to check which of
 * them end up on this page. The tests share no state. Expected positions are whole pixels kept as
 * strings, so a change of layout or rounding shows up as a changed string.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "families/bar/bar_page_probe.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/bar/build.h"
#include "services/plot/statistical/bar/deluxe.h"

namespace bar = tarn::bar;
using tarn_test::bar_spec;
using tarn_test::bars;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::texts;
using Strings = std::vector<std::string>;
using Doubles = std::vector<double>;

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// The opacity of 0.85 is what tells value labels from axis and category text, so these tests
// depend on that exact attribute.
std::vector<tarn_test::Element> value_labels(const std::string& page) {
    return elements(page, "text", "fill-opacity=\"0.85\"");
}

TEST(BarDeluxe, OneVerticalBar) {
    bar::BarSpec s = bar_spec({"only"}, {10});
    s.show_values = true;
    const std::string page = bar::deluxe::render(s, 'v');
    EXPECT_TRUE(elements(page, "svg", "data-tw=").empty());
    const auto b = bars(page);
    ASSERT_EQ(b.size(), 1u);
    // The only bar is also the largest value, so it fills the plot height: its foot is at 38 + 390
    // = 428, the category label 14 below that at 442, the value label 12 below the bar's top at
    // 50. The category label's x is the bar's middle cut to a pixel: 184 + 563 / 2 = 465.5 gives
    // 465.
    EXPECT_EQ(b[0]["x"], "184");
    EXPECT_EQ(b[0]["y"], "38");
    EXPECT_EQ(b[0]["width"], "563");
    EXPECT_EQ(b[0]["height"], "390");
    EXPECT_EQ(b[0]["fill"], "url(#dlxg0)");
    EXPECT_EQ(b[0]["filter"], "url(#dlxgf)");
    EXPECT_EQ(b[0]["data-v"], "10.00");
    const auto strip = elements(page, "rect", "height=\"3\"");
    ASSERT_EQ(strip.size(), 1u);
    EXPECT_EQ(strip[0]["x"], "184");
    const auto label = elements(page, "text", "font-size=\"10\" fill=\"#6b7280\"");
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0]["x"], "465");
    EXPECT_EQ(label[0]["y"], "442");
    const auto v = value_labels(page);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0]["y"], "50");
    EXPECT_EQ(v[0].text, "10.00");

    const auto stops = elements(page, "stop");
    // The later stops are the bar colour mixed with 33% and 55% of white. For the red channel 0x06
    // + 0.33 * 249 gives 88 = 0x58, and 0x06 + 0.55 * 249 gives 143 = 0x8f.
    EXPECT_EQ(column(stops, "stop-color"), (Strings{"#06b6d4", "#58cee2", "#8fdeec"}));
    EXPECT_EQ(column(stops, "offset"), (Strings{"0", "0.6", "1"}));
    const auto grad = elements(page, "linearGradient");
    ASSERT_EQ(grad.size(), 1u);
    EXPECT_EQ(grad[0]["y1"], "1");  // bottom to top
}

TEST(BarDeluxe, NegativeNaNAndZeroValues) {
    const auto b = bars(bar::deluxe::render(bar_spec({"a", "b", "c"}, {10, -5, NOT_A_NUMBER}), 'v'));
    ASSERT_EQ(b.size(), 3u);
    // The signed height, -5 / 10 * 390 = -195, is raised to 1, but y still follows from the signed
    // value. NaN is drawn as a zero.
    EXPECT_EQ(b[1]["height"], "1");
    EXPECT_EQ(b[1]["y"], "623");  // below the picture: 38 + 390 + 195
    EXPECT_EQ(b[2]["height"], "1");
    EXPECT_EQ(b[2]["data-v"], "0.00");

    const std::string zeros = bar::deluxe::render(bar_spec({"a", "b"}, {0, 0}), 'v');
    EXPECT_EQ(column(bars(zeros), "height"), Strings(2, "1"));
    // The scale of zeros runs to its floor of 1e-9, its levels read apart.
    EXPECT_EQ(texts(elements(zeros, "text", "class=\"tw-yt\"")),
              (Strings{"0", "0.20e-9", "0.40e-9", "0.60e-9", "0.80e-9", "1.00e-9"}));
}

TEST(BarDeluxe, ValueLabelFrom17Pixels) {
    // Plot height 390: 16/390 and 17/390 of the largest value.
    bar::BarSpec s = bar_spec({"max", "low", "high"}, {390, 16, 17});
    s.show_values = true;
    EXPECT_EQ(texts(value_labels(bar::deluxe::render(s, 'v'))), (Strings{"390.00", "17.00"}));
    // The horizontal page writes no value labels, not even for the longest bar.
    EXPECT_TRUE(value_labels(bar::deluxe::render(s, 'h')).empty());
}

struct ColourCase {
    const char* name;
    std::vector<std::uint32_t> palette;
    // Used when the palette is empty; 0 means no colour was chosen and leads to the default
    // colours.
    std::uint32_t color_hex;
    // One expected colour for each of the seven bars, taken from the gradient's first stop.
    Strings first_stops;
};

class DeluxeColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(DeluxeColours, PaletteBeatsSingleColourBeatsDefaults) {
    // Seven bars, because the default list holds six colours and only a seventh bar shows that it
    // starts again.
    bar::BarSpec s = bar_spec(Strings(7, "x"), Doubles(7, 1.0));
    s.palette = GetParam().palette;
    s.color_hex = GetParam().color_hex;
    // Each bar has a gradient of its own, even when all share a colour. The closing quote in the
    // filter keeps the stops at 0.6 out.
    const auto stops = elements(bar::deluxe::render(s, 'v'), "stop", "offset=\"0\"");
    ASSERT_EQ(stops.size(), 7u);
    EXPECT_EQ(column(stops, "stop-color"), GetParam().first_stops);
}

// The last argument turns the case name into the test name, so names must be unique and made of
// letters, digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeluxeColours,
    ::testing::Values(
        ColourCase{"palette", {0xff0000}, 0x00ff00, Strings(7, "#ff0000")},
        ColourCase{"single", {}, 0x00ff00, Strings(7, "#00ff00")},
        ColourCase{"defaults", {}, 0, {"#06b6d4", "#636efa", "#8b5cf6", "#f43f5e", "#f59e0b", "#10b981", "#06b6d4"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BarDeluxe, Horizontal) {
    bar::BarSpec s = bar_spec({"a", "<b&>"}, {10, 5});
    s.gridlines = false;
    const std::string page = bar::deluxe::render(s, 'h');
    const auto b = bars(page);
    ASSERT_EQ(b.size(), 2u);
    // Plot 828 x 390; slot 195, thickness 120, offset 37.5.
    EXPECT_EQ(column(b, "x"), Strings(2, "52"));
    EXPECT_EQ(column(b, "y"), (Strings{"75", "270"}));
    EXPECT_EQ(column(b, "width"), (Strings{"828", "414"}));
    EXPECT_EQ(column(b, "height"), Strings(2, "120"));
    EXPECT_EQ(b[1]["data-lbl"], "&lt;b&amp;&gt;");
    EXPECT_EQ(b[0]["rx"], "4");
    const auto grid = elements(page, "line", "class=\"tw-gl\"");
    ASSERT_EQ(grid.size(), 6u);
    // Switching the gridlines off hides them but leaves all six in the page.
    for (const auto& g : grid) EXPECT_EQ(g["style"], "display:none");
    // Five equal steps of 828 / 5 = 165.6 from 52, cut and not rounded: the fourth line, at 548.8,
    // is written as 548.
    EXPECT_EQ(column(grid, "x1"), (Strings{"52", "217", "383", "548", "714", "880"}));
    const auto labels = elements(page, "text", "text-anchor=\"end\"");
    // Half the thickness plus 4 below the bar's top: 75 + 60 + 4 = 139.
    EXPECT_EQ(column(labels, "y"), (Strings{"139", "334"}));
    EXPECT_EQ(texts(labels)[1], "&lt;b&amp;&gt;");
    EXPECT_EQ(elements(page, "linearGradient")[0]["x2"], "1");  // left to right
}

TEST(BarDeluxe, ManyBarsInANarrowPicture) {
    bar::BarSpec s = bar_spec(Strings(300, "x"), Doubles(300, 1.0));
    s.width = 200;
    const auto b = bars(bar::deluxe::render(s, 'v'));
    ASSERT_EQ(b.size(), 300u);
    EXPECT_EQ(b[0]["width"], "1");
    const auto h = bars(bar::deluxe::render(s, 'h'));
    // A slot is 390 / 300 = 1.3 pixels and the bar takes only part of it, which cuts to 0. The
    // least width of 1 holds for vertical bars alone.
    EXPECT_EQ(h[0]["height"], "0");
}

TEST(BarDeluxe, EmptyAndExtremeInput) {
    EXPECT_EQ(bar::deluxe::render(bar_spec({}, {1}), 'v'), "");
    EXPECT_EQ(bar::deluxe::render(bar_spec({"a"}, {}), 'h'), "");
    // Both ends of the integer range, with values near the limit of double: only the number of
    // bars is checked, not their positions.
    for (const std::int32_t w : {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}) {
        bar::BarSpec s = bar_spec({"a", "b"}, {1e308, -1e308});
        s.width = w;
        s.height = w;
        EXPECT_EQ(bars(bar::deluxe::render(s, 'v')).size(), 2u);
        EXPECT_EQ(bars(bar::deluxe::render(s, 'h')).size(), 2u);
    }
}

TEST(BarDeluxe, ThemeWordsTakeOverEveryVariant) {
    // Both values and series are given, so that variants reading either kind have data and the
    // theme alone decides the page.
    const std::string data = R"("labels":["a","b"],"values":[1,2],"series":[[1],[2]])";
    for (const char* theme : {"deluxe", "dark", "retro", "premium", "fr_dark"}) {
        for (const char* variant : {"basic", "distribution", "pictogram", "population_pyramid"}) {
            const std::string page = tarn::html::page_text(
                &bar::build, "{" + data + R"(,"theme":")" + theme + R"(","variant":")" + variant + "\"}");
            // The glow filter's id marks the deluxe page, as in the first test.
            EXPECT_NE(page.find("id=\"dlxgf\""), std::string::npos) << theme << " " << variant;
            EXPECT_EQ(bars(page).size(), 2u);
        }
    }
    // The deluxe page of a horizontal request keeps the request's orientation.
    const std::string h =
        tarn::html::page_text(&bar::build, "{" + data + R"(,"theme":"dark","orientation":"h","variant":"horizontal"})");
    // Horizontal bars share the left edge of the plot, 52; vertical ones would each have a
    // different x.
    EXPECT_EQ(column(bars(h), "x"), Strings(2, "52"));
}

}  // namespace
