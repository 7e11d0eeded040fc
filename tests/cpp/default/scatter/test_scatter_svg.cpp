// The plain scatter page, from the worked examples.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "services/plot/default/scatter/render_scatter_html.h"
#include "support/page_probe.h"

using tarn_test::column;
using tarn_test::count;
using tarn_test::elements;
using tarn_test::texts;

namespace {

using Values = std::vector<double>;
using Texts = std::vector<std::string>;

// Tests set the lists here and all other options on in. Lists written straight to in would be
// lost, because render assigns all five again.
struct Input {
    Input(Values xs, Values ys) : x(std::move(xs)), y(std::move(ys)) {}
    Values x, y;
    Texts labels, groups;
    Values sizes;
    tarn::scatter::ScatterSvgInput in;
};

std::string render(Input& i) {
    i.in.x = i.x;
    i.in.y = i.y;
    i.in.labels = i.labels;
    i.in.groups = i.groups;
    i.in.sizes = i.sizes;
    return tarn::scatter::render_scatter_html(i.in);
}

TEST(ScatterSvg, WorkedExample) {
    // The plot box spans x 56 to 880 and y 36 to 492, and positions are cut to whole pixels: x = 2
    // is 0.4 of the way from 1 to 3.5, 56 + 329.6 = 385.6, giving 385. Tick texts on the y axis
    // sit 3 pixels lower than their value, so 2.40 at 400.8 is written at 403.
    Input i{{1, 2, 3.5}, {2, 4, 3}};
    i.in.title = "T";
    i.in.x_label = "xs";
    i.in.y_label = "ys";
    i.in.show_regression = true;
    const std::string page = render(i);
    EXPECT_EQ(tarn_test::data_tw(page), "56,36,824,456");
    const auto yt = elements(page, "text", "tw-yt");
    EXPECT_EQ(texts(yt), (Texts{"2.00", "2.40", "2.80", "3.20", "3.60", "4.00"}));
    EXPECT_EQ(column(yt, "y"), (Texts{"495", "403", "312", "221", "130", "39"}));
    const auto xt = elements(page, "text", "tw-xt");
    EXPECT_EQ(texts(xt), (Texts{"1.00", "1.50", "2.00", "2.50", "3.00", "3.50"}));
    EXPECT_EQ(column(xt, "x"), (Texts{"56", "220", "385", "550", "715", "880"}));
    EXPECT_EQ(column(xt, "y"), (Texts(6, "506")));
    const auto dots = elements(page, "circle", "class=\"tw\"");
    EXPECT_EQ(column(dots, "cx"), (Texts{"56", "385", "880"}));
    EXPECT_EQ(column(dots, "cy"), (Texts{"492", "36", "264"}));
    // With no groups and no colour set, each point takes the next palette colour.
    EXPECT_EQ(column(dots, "fill"), (Texts{"#636efa", "#ef553b", "#00cc96"}));
    EXPECT_EQ(column(dots, "r"), (Texts{"5", "5", "5"}));
    EXPECT_EQ(column(dots, "data-x"), (Texts{"1.00", "2.00", "3.50"}));
    EXPECT_FALSE(dots[0].has("data-series"));
    EXPECT_FALSE(dots[0].has("data-lbl"));
    const auto xl = elements(page, "text", "tw-xl");
    EXPECT_EQ(xl[0]["x"] + "," + xl[0]["y"], "468,536");
    const auto yl = elements(page, "text", "tw-yl");
    EXPECT_EQ(yl[0]["x"] + "," + yl[0]["y"], "14,264");
    const auto curve = elements(page, "polyline");
    ASSERT_EQ(curve.size(), 1u);
    // The fitted line has slope 1 / 3.1667 = 0.3158 and passes through the means (2.1667, 3). At x
    // = 1 it gives 2.6316, which is 144 pixels above the bottom edge at 492, hence 348.
    EXPECT_TRUE(curve[0]["points"].starts_with("56,348 "));
    EXPECT_TRUE(curve[0]["points"].ends_with(" 880,168"));
    EXPECT_EQ(curve[0]["stroke-dasharray"], "8,4");
    EXPECT_NE(page.find("<defs><style>.tw{fill-opacity:.75;stroke:#fff;stroke-width:1}</style></defs>"),
              std::string::npos);
    EXPECT_NE(page.find("var data=[]"), std::string::npos);
}

TEST(ScatterSvg, GroupsAndLegend) {
    Input i{{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}};
    i.groups = {"g1", "g2", "g1", "g3", "g2"};
    i.in.width = 500;
    i.in.height = 300;
    i.in.colour = 0xabcdef;  // not used for grouped points
    const std::string page = render(i);
    EXPECT_EQ(tarn_test::data_tw(page), "56,36,264,216");
    const auto legend = elements(page, "g", "data-legend");
    // Series numbers follow first appearance, and the points below must carry the same numbers for
    // legend and points to match.
    EXPECT_EQ(column(legend, "data-series"), (Texts{"0", "1", "2"}));
    // Legend dots have radius 6 and points without sizes radius 5, so the radius tells them apart
    // here. The legend starts 18 pixels right of the plot (56 + 264 + 18 = 338) and its rows are
    // 22 apart.
    const auto swatches = elements(page, "circle", "r=\"6\"");
    EXPECT_EQ(column(swatches, "cx"), (Texts{"338", "338", "338"}));
    EXPECT_EQ(column(swatches, "cy"), (Texts{"50", "72", "94"}));
    const auto names = elements(page, "text", "font-size=\"11\" fill=\"#374151\">");
    EXPECT_EQ(texts(names), (Texts{"g1", "g2", "g3"}));
    EXPECT_EQ(column(names, "x"), (Texts{"349", "349", "349"}));
    EXPECT_EQ(column(names, "y"), (Texts{"55", "77", "99"}));
    const auto dots = elements(page, "circle", "class=\"tw\"");
    EXPECT_EQ(column(dots, "data-series"), (Texts{"0", "1", "0", "2", "1"}));
    EXPECT_EQ(dots[0]["fill"], dots[2]["fill"]);
    EXPECT_EQ(column(dots, "fill"), (Texts{"#636efa", "#ef553b", "#636efa", "#00cc96", "#ef553b"}));
}

TEST(ScatterSvg, PointsBeyondAShortGroupListHaveNoGroup) {
    Input i{{1, 2, 3}, {1, 2, 3}};
    i.groups = {"only"};
    i.in.colour = 0x123456;
    const auto dots = elements(render(i), "circle", "class=\"tw\"");
    EXPECT_EQ(dots[0]["data-series"], "0");
    EXPECT_FALSE(dots[1].has("data-series"));
    // A grouped point takes its colour from the palette; the points past the end of the list fall
    // back to the colour input.
    EXPECT_EQ(column(dots, "fill"), (Texts{"#636efa", "#123456", "#123456"}));
}

TEST(ScatterSvg, EmptyAndHandedOver) {
    // The point count is that of the shorter list, here 0, and no points give an empty string
    // instead of an empty chart.
    Input none{{}, {1, 2}};
    EXPECT_EQ(render(none), "");
    // The limit applies to the pairs, not to the longer list: 3000 pairs are still drawn as
    // circles although y has 3005 values. One pair more switches to the canvas page, which must
    // keep the group names.
    Input big{Values(3000, 1.0), Values(3005, 2.0)};
    const std::string svg = render(big);
    EXPECT_EQ(count(svg, "class=\"tw\"/>"), 3000u);
    Input bigger{Values(3001, 1.0), Values(3001, 2.0)};
    bigger.groups = {"a"};
    const std::string canvas = render(bigger);
    EXPECT_EQ(count(canvas, "<circle"), 0u);
    EXPECT_NE(canvas.find(",N=3001;"), std::string::npos);
    EXPECT_NE(canvas.find("var GN=['a'];"), std::string::npos);
}

TEST(ScatterSvg, AxisSpansOfAtLeastOne) {
    // The x values span only 0.4, so the axis is widened to 1 and runs from 0.10 to 1.10. The
    // largest x, 0.5, therefore lands at 56 + 0.4 * 824 = 385 and not at the right edge. The y
    // span of 1.504 stays as it is.
    Input small{{0.1, 0.2, 0.5}, {-1.5, 0.004, -0.004}};
    const std::string page = render(small);
    EXPECT_EQ(texts(elements(page, "text", "tw-xt")), (Texts{"0.10", "0.30", "0.50", "0.70", "0.90", "1.10"}));
    const auto dots = elements(page, "circle", "class=\"tw\"");
    EXPECT_EQ(column(dots, "cx"), (Texts{"56", "138", "385"}));
    // Two decimals keep the sign of a negative value that rounds to zero.
    EXPECT_EQ(column(dots, "data-y"), (Texts{"-1.50", "0.00", "-0.00"}));
    // Equal values would give a span of 0 to divide by; with the span of 1 every point sits at the
    // bottom left.
    Input same{{5, 5, 5}, {2, 2, 2}};
    const std::string flat = render(same);
    EXPECT_EQ(texts(elements(flat, "text", "tw-xt")), (Texts{"5.00", "5.20", "5.40", "5.60", "5.80", "6.00"}));
    EXPECT_EQ(column(elements(flat, "circle", "class=\"tw\""), "cx"), (Texts{"56", "56", "56"}));
    EXPECT_EQ(column(elements(flat, "circle", "class=\"tw\""), "cy"), (Texts{"492", "492", "492"}));
}

TEST(ScatterSvg, LabelsSizesAndColour) {
    std::string e10;
    for (int k = 0; k < 10; ++k) e10 += "\xC3\xA9";
    Input i{{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}};
    i.labels = {e10, "abcdefghijklmnopq", ""};
    i.sizes = {1, 2, 3};
    i.in.show_text = true;
    i.in.colour = 0xabcdef;
    const std::string page = render(i);
    const auto dots = elements(page, "circle", "class=\"tw\"");
    // Sizes 1 to 3 map linearly onto radii 3 to 21, so 2 gives 3 + 18 / 2 = 12. Points past the
    // end of the sizes get 5.
    EXPECT_EQ(column(dots, "r"), (Texts{"3", "12", "21", "5", "5"}));
    EXPECT_EQ(column(dots, "fill"), (Texts(5, "#abcdef")));
    EXPECT_EQ(dots[0]["data-lbl"], e10);
    EXPECT_FALSE(dots[2].has("data-lbl"));
    const auto shown = elements(page, "text", "font-size=\"8\"");
    // Five points but two texts: the third label is empty and the last two points have none.
    ASSERT_EQ(shown.size(), 2u);
    // Drawn labels are cut at 14 bytes, which is seven of these two-byte characters or 14 plain
    // letters, while data-lbl keeps the full text.
    EXPECT_EQ(shown[0].text, e10.substr(0, 14));  // seven characters
    EXPECT_EQ(shown[1].text, "abcdefghijklmn");
    // The text sits 3 pixels above the top of its circle, whose radius is 12 here.
    EXPECT_EQ(shown[1]["y"], std::to_string(std::stoi(dots[1]["cy"]) - 12 - 3));
}

TEST(ScatterSvg, TitleAndGrid) {
    Input plain{{1, 2}, {1, 2}};
    const std::string hidden = render(plain);
    // An untitled chart still needs a page title, but draws no heading.
    EXPECT_NE(hidden.find("<title>Chart</title>"), std::string::npos);
    EXPECT_TRUE(elements(hidden, "text", "font-weight=\"700\"").empty());
    // Hidden grid lines are still written to the page, so both settings give ten and only the
    // style differs.
    EXPECT_EQ(count(hidden, "class=\"tw-gl\" style=\"display:none\""), 10u);
    Input titled{{1, 2}, {1, 2}};
    titled.in.title = "T<1>";
    titled.in.gridlines = true;
    const std::string shown = render(titled);
    EXPECT_NE(shown.find("<title>T&lt;1&gt;</title>"), std::string::npos);
    EXPECT_EQ(texts(elements(shown, "text", "font-weight=\"700\"")), (Texts{"T&lt;1&gt;"}));
    EXPECT_EQ(count(shown, "class=\"tw-gl\""), 10u);
    EXPECT_EQ(count(shown, "class=\"tw-gl\" style=\"display:none\""), 0u);
}

}  // namespace
