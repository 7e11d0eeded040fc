/*
 * Checks the gradient-filled bar picture by rendering specs and reading rectangles, bevel lines,
 * gradient stops and labels from the page. Values are mostly chosen so that pixel results can be
 * worked out by hand, on a plot 390 pixels high that ends at a baseline of 428. Thresholds, colour
 * precedence, uneven lists and tiny sizes each get a test of their own. The last test calls the
 * family's JSON entry to check which theme words lead to this picture.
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
#include "services/plot/statistical/bar/prism.h"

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

std::vector<tarn_test::Element> bevels(const std::string& page) {
    return elements(page, "line", "stroke-width=\"0.7\"");
}
std::vector<tarn_test::Element> value_labels(const std::string& page) {
    return elements(page, "text", "font-weight=\"600\"");
}

TEST(BarPrism, TenBarsAtDefaultSize) {
    bar::BarSpec s = bar_spec(Strings(10, "x"), Doubles(10, 1.0));
    const std::string page = bar::prism::render(s);
    EXPECT_TRUE(elements(page, "svg", "data-tw=").empty());
    const auto b = bars(page);
    ASSERT_EQ(b.size(), 10u);
    // Ten slots share 828 pixels from x 52, 82.8 each. The first centre, 93.4, is cut to 93, and
    // half of the 56 pixel bar to its left gives 65. The last centre, 838, gives 810 in the same
    // way.
    EXPECT_EQ(b[0]["x"], "65");
    EXPECT_EQ(b[9]["x"], "810");
    EXPECT_EQ(b[0]["width"], "56");
    EXPECT_EQ(b[0]["height"], "390");
    EXPECT_EQ(b[0]["y"], "38");
    EXPECT_EQ(b[0]["fill"], "url(#prsmg0)");
    const auto glow = elements(page, "rect", "filter=\"url(#prsmf)\"");
    EXPECT_EQ(glow[0]["width"], "15");
    const auto bevel = bevels(page);
    ASSERT_EQ(bevel.size(), 20u);
    EXPECT_EQ(bevel[0]["x1"], "75");  // x + f, f = 10
    EXPECT_EQ(bevel[0]["y2"], "48");
    EXPECT_EQ(bevel[1]["x1"], "111");  // x + bw - f
    EXPECT_EQ(bevel[1]["x2"], "121");
    const auto labels = elements(page, "text", "font-size=\"10\" fill=\"#6b7280\"");
    EXPECT_EQ(column(labels, "y"), Strings(10, "442"));
    EXPECT_EQ(labels[0]["x"], "93");

    // Bar colours cycle through the eight prism colours: bar 8 is the first again.
    const auto body_stops = elements(page, "stop", "offset=\"0\" stop-color");
    std::vector<std::string> bodies;
    // Every bar brings two gradients with a stop at offset 0, its body's first, so a step of two
    // collects the body colours alone.
    for (std::size_t i = 0; i < body_stops.size(); i += 2) bodies.push_back(body_stops[i]["stop-color"]);
    EXPECT_EQ(bodies, (Strings{"#f43f5e", "#fb923c", "#facc15", "#34d399", "#38bdf8", "#818cf8", "#c084fc", "#f472b6",
                               "#f43f5e", "#fb923c"}));
}

TEST(BarPrism, BevelAndValueLabelThresholds) {
    // Plot height 390 against a maximum of 390: bar heights equal the values.
    bar::BarSpec s = bar_spec({"m", "a", "b", "c", "d"}, {390, 10, 11, 16, 17});
    s.show_values = true;
    const std::string page = bar::prism::render(s);
    // Two bevel lines belong to a bar, and a bar needs more than 10 pixels of height to get them:
    // 11 does, 10 does not.
    EXPECT_EQ(bevels(page).size(), 2u * 4);  // all but the bar of height 10
    // A value label needs more height than a bevel: the bar of 17 pixels has one, the bar of 16
    // has none.
    EXPECT_EQ(texts(value_labels(page)), (Strings{"390.00", "17.00"}));
}

TEST(BarPrism, NegativeNaNAndZeroValues) {
    const auto b = bars(bar::prism::render(bar_spec({"a", "b", "c"}, {10, -4.25, NOT_A_NUMBER})));
    // A negative bar has no length of its own here. It is drawn at the 1 pixel minimum, at the
    // place its value maps to: 390 * 4.25 / 10 = 165.75, cut to 165, and 428 + 165 = 593.
    EXPECT_EQ(b[1]["height"], "1");
    EXPECT_EQ(b[1]["y"], "593");  // 165 pixels below the baseline at 428
    EXPECT_EQ(b[1]["data-v"], "-4.25");
    // NaN is read as zero, both in the written value and in the position on the baseline.
    EXPECT_EQ(b[2]["data-v"], "0.00");
    EXPECT_EQ(b[2]["y"], "428");

    const std::string zeros = bar::prism::render(bar_spec({"a", "b"}, {0, 0}));
    EXPECT_TRUE(bevels(zeros).empty());
    // The scale of zeros runs to its floor of 1e-9, its levels read apart.
    EXPECT_EQ(texts(elements(zeros, "text", "class=\"tw-yt\"")),
              (Strings{"0", "0.20e-9", "0.40e-9", "0.60e-9", "0.80e-9", "1.00e-9"}));
}

TEST(BarPrism, PaletteThenSingleColour) {
    bar::BarSpec s = bar_spec({"a", "b"}, {1, 2});
    s.color_hex = 0x123456;
    EXPECT_EQ(elements(bar::prism::render(s), "stop", "offset=\"0\" stop-color")[0]["stop-color"], "#123456");
    // The palette outranks the single colour here, while on the plain bar page the single colour
    // wins.
    s.palette = {0xabcdef};
    const auto stops = elements(bar::prism::render(s), "stop", "offset=\"0\" stop-color");
    EXPECT_EQ(stops[0]["stop-color"], "#abcdef");
    // Index 2 is the second bar's body, so a palette of one entry is reused from bar to bar.
    EXPECT_EQ(stops[2]["stop-color"], "#abcdef");
}

TEST(BarPrism, GridShortListsAndEscaping) {
    bar::BarSpec s = bar_spec({"<a>", "b", "c"}, {1, 2, 3, 100, 200});
    s.gridlines = false;
    const std::string page = bar::prism::render(s);
    EXPECT_EQ(bars(page).size(), 3u);
    EXPECT_EQ(elements(page, "text", "class=\"tw-yt\"").back().text, "3.00");  // max of the first three
    const auto grid = elements(page, "line", "class=\"tw-gl\"");
    ASSERT_EQ(grid.size(), 5u);
    // Switched-off grid lines stay in the page and are only hidden by style, so their count does
    // not change.
    for (const auto& g : grid) EXPECT_EQ(g["style"], "display:none");
    // The probe returns attribute text as written in the page, so the expected label is the
    // escaped form.
    EXPECT_EQ(bars(page)[0]["data-lbl"], "&lt;a&gt;");
    EXPECT_NE(page.find(">&lt;a&gt;</text>"), std::string::npos);
}

TEST(BarPrism, NarrowAndEmptyPictures) {
    bar::BarSpec s = bar_spec({"a"}, {1});
    s.width = 50;  // plot width -22: everything negative but the drawn minimum
    const std::string page = bar::prism::render(s);
    EXPECT_EQ(bars(page)[0]["width"], "1");
    EXPECT_EQ(elements(page, "rect", "filter=\"url(#prsmf)\"")[0]["width"], "-3");
    EXPECT_EQ(bar::prism::render(bar_spec({}, {1})), "");
    EXPECT_EQ(bar::prism::render(bar_spec({"a"}, {})), "");
}

TEST(BarPrism, ThemeWordsAndPostPass) {
    // The members stand without their braces so that each call can append a theme before closing
    // the object.
    const std::string data = R"("labels":["a","b"],"values":[1,2])";
    for (const char* theme : {"prism", "crystal", "rainbow", "en-prism"}) {
        const std::string page = tarn::html::page_text(&bar::build, "{" + data + R"(,"theme":")" + theme + "\"}");
        EXPECT_NE(page.find("id=\"prsmf\""), std::string::npos) << theme;
    }
    // Theme words are matched by case: a capital P does not select this picture.
    EXPECT_EQ(tarn::html::page_text(&bar::build, "{" + data + R"(,"theme":"Prism"})").find("prsmf"), std::string::npos);
}

}  // namespace
