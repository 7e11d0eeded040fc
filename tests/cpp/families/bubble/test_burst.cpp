// The burst chart: a baseline and a comparison group fanned out around one
// centre.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "bubble_probe.h"
#include "services/plot/statistical/bubble/burst.h"
#include "services/plot/statistical/bubble/drawings.h"

namespace bubble = tarn::bubble;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::hover_json_of;

namespace {

using tarn_test::bubbles;

std::string burst(const std::string& fields) { return tarn_test::draw(&bubble::burst::render, fields); }

// The legend texts under the burst: baseline, then comparison.
std::vector<std::string> group_legend(const std::string& page) {
    return tarn_test::texts(elements(page, "text", "font-size=\"9.5\""));
}

TEST(BubbleBurst, JitterFromTheIndex) {
    const double expected[] = {-0.112128, 0.64493, 0.849028, 0.707066};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(bubble::burst::jitter(i), expected[i], 1e-12) << i;
}

TEST(BubbleBurst, WorkedExample) {
    const std::string page =
        burst(R"("x":[1,2,3,4],"sizes":[10,20,30,40],"categories":["before","before","after","after"])");
    const auto marks = bubbles(page);
    ASSERT_EQ(marks.size(), 4u);
    std::vector<std::string> rows;
    for (const auto& m : marks) rows.push_back(m["cx"] + " " + m["cy"] + " " + m["r"] + " " + m["fill"]);
    EXPECT_EQ(rows, (std::vector<std::string>{"437.60 276.56 4.00 #d5dae2", "541.59 74.02 16.00 #afb8c5",
                                              "463.22 277.92 28.00 #ff7a45", "585.19 98.93 40.00 #ff7a45"}));
    EXPECT_EQ(marks[0]["fill-opacity"], "0.88");
    EXPECT_FALSE(marks[0].has("data-lbl"));
    const auto legend = elements(page, "circle", "r=\"6\"");
    EXPECT_EQ(column(legend, "cx"), (std::vector<std::string>{"360", "470"}));
    EXPECT_EQ(column(legend, "cy"), (std::vector<std::string>{"466", "466"}));
    EXPECT_EQ(column(elements(page, "text", "font-size=\"9.5\""), "x"), (std::vector<std::string>{"372", "482"}));
    EXPECT_EQ(group_legend(page), (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(hover_json_of(page).rfind(
                  R"([{"title":"before","kv":[["Groupe","before"],["Position","1.00"],["Taille","10.0"]]},)", 0),
              0u);
    // The glow, 72 spokes and 7 rings behind the bubbles; no title text.
    EXPECT_NE(page.find(R"(<radialGradient id="twZone" gradientUnits="userSpaceOnUse" cx="450.00" cy="128.60" )"
                        R"(r="142.60">)"),
              std::string::npos);
    EXPECT_EQ(elements(page, "line").size(), 72u);
    EXPECT_EQ(column(elements(page, "circle", "cx=\"450.00\" cy=\"285.00\""), "r"),
              (std::vector<std::string>{"45.71", "76.43", "107.14", "137.86", "168.57", "199.29", "230.00"}));
    EXPECT_NE(page.find(R"(<line x1="465.00" y1="285.00" x2="691.50" y2="285.00"/>)"), std::string::npos);
    EXPECT_TRUE(elements(page, "text", "letter-spacing").empty());
}

TEST(BubbleBurst, BaselineAndComparison) {
    struct Case {
        std::string categories;
        std::vector<std::string> legend;
        std::vector<std::string> fills;  // sizes 1, 2, 3 (and 4): the baseline greys by size
    };
    for (const Case& c : {
             // A "before" met second is still the baseline, whatever its case.
             Case{R"(["after","Before","after"])", {"Before", "after"}, {"#ff7a45", "#9da7b7", "#ff7a45"}},
             // Byte comparison for the groups: BEFORE is another category.
             Case{R"(["before","BEFORE","before"])", {"before", "BEFORE"}, {"#d5dae2", "#ff7a45", "#64748b"}},
             Case{R"(["avant","before","before"])", {"avant", "before"}, {"#d5dae2", "#ff7a45", "#ff7a45"}},
             // Three categories, none a baseline name: c falls into the comparison group.
             Case{R"(["a","b","c"])", {"a", "b"}, {"#d5dae2", "#ff7a45", "#ff7a45"}},
         }) {
        const std::string page = burst(R"("x":[1,2,3],"sizes":[1,2,3],"categories":)" + c.categories);
        EXPECT_EQ(group_legend(page), c.legend) << c.categories;
        EXPECT_EQ(column(bubbles(page), "fill"), c.fills) << c.categories;
    }
    // Baseline bubbles fan out to the upper left: the largest on -0.7π.
    const auto marks =
        bubbles(burst(R"("x":[1,2,1,2],"sizes":[1,4,1,4],"categories":["after","after","before","before"])"));
    EXPECT_LT(std::stod(marks[3]["cx"]), 450.0);
    EXPECT_GT(std::stod(marks[1]["cx"]), 450.0);
    EXPECT_NEAR(std::atan2(std::stod(marks[3]["cy"]) - 285, std::stod(marks[3]["cx"]) - 450), -0.7 * std::numbers::pi,
                1e-4);
}

TEST(BubbleBurst, NothingToDraw) {
    EXPECT_EQ(burst(R"("x":[1,2],"sizes":[1,2],"categories":["a","a"])"), "");
    EXPECT_EQ(burst(R"("x":[],"sizes":[1,2],"categories":["a","b","c"])"), "");
    EXPECT_EQ(burst(R"("sizes":[1,2],"categories":["a","b"])"), "");
    // The third category is past n: one category among the first two points.
    EXPECT_EQ(burst(R"("x":[1,2],"sizes":[1,2],"categories":["a","a","b"])"), "");
}

TEST(BubbleBurst, GroupOfOnePointLiesOnTheInnerRing) {
    const auto marks = bubbles(burst(R"("x":[7,1,9],"sizes":[1,2,3],"categories":["before","after","after"])"));
    const double dx = std::stod(marks[0]["cx"]) - 450;
    const double dy = std::stod(marks[0]["cy"]) - 285;
    EXPECT_NEAR(std::hypot(dx, dy), 15.0, 0.01);
}

TEST(BubbleBurst, ComparisonColours) {
    // Colour values over all points 0..10: the ramp from color_low to
    // color_high, channels rounded half away from zero (171.5 -> 172, 86.5 -> 87).
    const std::string ramp =
        R"("x":[1,1,2,3],"sizes":[1,1,1,1],"categories":["before","after","after","after"],"color_values":[5,0,5,10])";
    EXPECT_EQ(column(bubbles(burst(ramp)), "fill"),
              (std::vector<std::string>{"#d5dae2", "#636efa", "#ac57ac", "#f43f5e"}));
    EXPECT_EQ(column(bubbles(burst(ramp + R"(,"colorscale":"rdbu")")), "fill"),
              (std::vector<std::string>{"#d5dae2", "#053061", "#f7f7f7", "#67001f"}));
    // Colour values shorter than the points are not used; color_hex sets the
    // comparison colour, the legend swatch too.
    const std::string page =
        burst(R"("x":[1,2],"sizes":[1,2],"categories":["before","after"],"color_values":[1],"color_hex":65280)");
    EXPECT_EQ(bubbles(page)[1]["fill"], "#00ff00");
    EXPECT_EQ(elements(page, "circle", "r=\"6\"")[1]["fill"], "#00ff00");
}

TEST(BubbleBurst, Topics) {
    const std::string page = burst(
        R"("x":[1,2,3,4,5,6,7,8,9,10,11],"sizes":[1,1,1,1,1,1,1,1,1,1,1],)"
        R"("categories":["before","after","after","after","after","after","after","after","after","after","after"],)"
        R"("x_categories":["t0","ab","cde","a<b","t4","t5","t6","t7","t8","t9","","unused"],)"
        R"("palette":[1,2,3])");
    const auto topic_dots = elements(page, "circle", "r=\"4\"");
    // Ten topics among the first eleven points (the empty one is none): eight shown.
    ASSERT_EQ(topic_dots.size(), 8u);
    EXPECT_EQ(column(topic_dots, "cx")[0], "26");
    EXPECT_EQ(column(topic_dots, "cx")[1], "64");
    EXPECT_EQ(column(topic_dots, "cx")[2], "102");
    EXPECT_EQ(column(topic_dots, "fill")[3], "#000001");
    const auto topic_texts = elements(page, "text", "font-size=\"8.5\"");
    EXPECT_EQ(topic_texts[1]["x"], "72");
    EXPECT_EQ(topic_texts[1].text, "ab");
    // Comparison bubbles take their topic's colour (the palette cycled over all
    // topics); one without a topic the comparison colour.
    const auto marks = bubbles(page);
    EXPECT_EQ(marks[1]["fill"], "#000002");
    EXPECT_EQ(marks[9]["fill"], "#000001");
    EXPECT_EQ(marks[10]["fill"], "#ff7a45");
    EXPECT_NE(hover_json_of(page).find(R"(["Sujet","a\u003cb"])"), std::string::npos);
    EXPECT_NE(page.find(">a&lt;b<"), std::string::npos);
}

TEST(BubbleBurst, TooltipsTitleAndLegendTexts) {
    const std::string page =
        burst(R"("title":"T&'s","x":[0.125,2],"sizes":[-0.04,3],"categories":["<b>","a\"b"],"labels":["","Named"])");
    EXPECT_EQ(hover_json_of(page),
              R"([{"title":"\u003cb>","kv":[["Groupe","\u003cb>"],["Position","0.12"],["Taille","-0.0"]]},)"
              R"({"title":"Named","kv":[["Groupe","a\"b"],["Position","2.00"],["Taille","3.0"]]}])");
    const auto title = elements(page, "text", "letter-spacing=\"3\"");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].text, "T&amp;&#39;s");
    EXPECT_EQ(title[0]["x"], "450.00");
    EXPECT_EQ(group_legend(page), (std::vector<std::string>{"&lt;b&gt;", "a&quot;b"}));
}

TEST(BubbleBurst, SmallAndHugePictures) {
    EXPECT_EQ(
        elements(burst(R"("width":100,"x":[1,2],"sizes":[1,2],"categories":["a","b"])"), "circle", "r=\"6\"")[0]["cx"],
        "-40");
    // Legend positions saturate instead of wrapping.
    const std::string huge = burst(R"("height":-2147483648,"x":[1,2],"sizes":[1,2],"categories":["a","b"])");
    EXPECT_EQ(elements(huge, "circle", "r=\"6\"")[0]["cy"], "-2147483648");
    EXPECT_EQ(elements(huge, "circle", "r=\"4\"").size(), 0u);
}

}  // namespace
