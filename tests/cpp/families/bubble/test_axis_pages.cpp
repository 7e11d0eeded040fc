// The bubble pages drawn on x/y axes: basic, categorical, labeled, outlined
// and negative, and the choice of renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "bubble_probe.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/bubble/drawings.h"
#include "services/plot/statistical/bubble/render_bubble_html.h"

namespace bubble = tarn::bubble;
using tarn_test::bubble_spec;
using tarn_test::column;
using tarn_test::count;
using tarn_test::elements;
using tarn_test::hover_json_of;

namespace {

using Render = std::string (*)(const bubble::BubbleSpec&);

// One row of the table below: a drawing and where its frame must stand. The frames differ only in
// plot width, so only the x positions vary from row to row.
struct AxisCase {
    const char* name;
    Render render;
    std::vector<std::string> x_ticks;  // x of the seven tick labels at 900 by 500
    const char* one_point_cx;          // cx of a single point
};

// The frame every axis page shares: ticks, grid lines written hidden when the
// grid is off, and where a single point lands.
TEST(BubbleAxisPages, FrameTicksAndOnePoint) {
    // The plot runs from 56 to 880 in six steps of 137.33, and each position is cut to a whole
    // pixel: 56 + 274.67 gives 330.
    const std::vector<std::string> wide = {"56", "193", "330", "468", "605", "742", "880"};
    // The negative page keeps 120 pixels on the right for its legend, so the plot ends at 760 and
    // the steps are 117.33.
    const std::vector<std::string> narrow = {"56", "173", "290", "408", "525", "642", "760"};
    for (const AxisCase& c : {AxisCase{"basic", &bubble::basic::render, wide, "468"},
                              AxisCase{"labeled", &bubble::labeled::render, wide, "468"},
                              AxisCase{"outlined", &bubble::outlined::render, wide, "468"},
                              AxisCase{"categorical", &bubble::categorical::render, wide, "468"},
                              AxisCase{"deluxe", &bubble::deluxe::render, wide, "468"},
                              AxisCase{"plasma", &bubble::plasma::render, wide, "468"},
                              AxisCase{"negative", &bubble::negative::render, narrow, "408"}}) {
        const std::string page = c.render(bubble_spec(R"({"x":[5],"y":[5],"sizes":[9],"labels":["p"]})"));
        EXPECT_EQ(column(elements(page, "text", "tw-xt"), "x"), c.x_ticks) << c.name;
        EXPECT_EQ(column(elements(page, "text", "tw-xt"), "y"), std::vector<std::string>(7, "462")) << c.name;
        // The labels are listed from the bottom of the plot up, with baselines 4 pixels below
        // their ticks: the bottom edge 38 + 410 = 448 gives 452 and the top edge 38 gives 42.
        EXPECT_EQ(column(elements(page, "text", "tw-yt"), "y"),
                  (std::vector<std::string>{"452", "370", "288", "206", "123", "42"}))
            << c.name;
        // Eleven grid lines, all hidden: the thread default and the request are off.
        EXPECT_EQ(elements(page, "line", "tw-gl").size(), 11u) << c.name;
        EXPECT_EQ(elements(page, "line", "display:none").size(), 11u) << c.name;
        // The seven x labels of one point, a hair apart, read apart.
        const auto labels = tarn_test::texts(elements(page, "text", "tw-xt"));
        EXPECT_NE(labels.front(), labels.back()) << c.name;
        // The point stands in the middle of the plot: 56 + 824 / 2 = 468, or 56 + 704 / 2 = 408 on
        // the narrow one, and 38 + 410 / 2 = 243. The search text spans both attributes, so cy
        // must directly follow cx.
        const auto marks = elements(page, "circle", "cx=\"" + std::string(c.one_point_cx) + "\" cy=\"243\"");
        EXPECT_FALSE(marks.empty()) << c.name;
        // With no sizes nothing is drawn and the page is empty, though x and y each hold a value.
        EXPECT_EQ(c.render(bubble_spec(R"({"x":[5],"y":[5],"sizes":[]})")), "") << c.name;
        const std::string shown = c.render(bubble_spec(R"({"x":[5],"y":[5],"sizes":[1],"gridlines":true})"));
        EXPECT_EQ(elements(shown, "line", "tw-gl").size(), 11u) << c.name;
        EXPECT_TRUE(elements(shown, "line", "display:none").empty()) << c.name;
    }
}

TEST(BubbleAxisPages, BasicCircle) {
    const std::string page = bubble::basic::render(
        bubble_spec(R"({"x":[0,1,2,3],"y":[0,0,0,12.5],"sizes":[1,2,3,4],"labels":["w","v","u","A"]})"));
    // The raw text fixes the attribute order and the number formats. The point with the highest x
    // and y stays inside the plot, at 823 of 880 and 67 against a top of 38, because the axes
    // reach beyond the data.
    EXPECT_NE(page.find(R"(<circle data-idx="3" data-y="12.50" data-lbl="A" cx="823" cy="67" r="40.00" )"
                        R"(fill="#636efa" fill-opacity="0.6" stroke="#636efa" stroke-width="1.50"/>)"),
              std::string::npos);
    // Drawn largest first, so the small bubbles lie on top.
    EXPECT_EQ(column(elements(page, "circle", "data-idx"), "data-idx"), (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_EQ(tarn_test::data_tw(page), "56,38,824,410");
    // Without hover records the script still gets an empty array, so its assignment has a valid
    // value.
    EXPECT_EQ(hover_json_of(page), "[]");
}

TEST(BubbleAxisPages, BasicRadiiColoursAndLabels) {
    struct Case {
        const char* request;
        std::vector<std::string> radii;  // in input order
        const char* fill;
    };
    // By default radii run from 4 for the smallest size to 40 for the largest, and the middle size
    // gets 22. With limits 10 and 2, size 2 gets 10 + 0.5 * (2 - 10) = 6. Equal sizes have no span
    // to scale by and all take 4. A colour of 0 leaves the default, while 1122867 is 0x112233.
    for (const Case& c : {
             Case{R"("sizes":[7,7,7])", {"4.00", "4.00", "4.00"}, "#636efa"},
             // The scale turns over when max_size is below min_size.
             Case{R"("sizes":[1,2,3],"min_size":10,"max_size":2)", {"10.00", "6.00", "2.00"}, "#636efa"},
             // The sign plays no part.
             Case{R"("sizes":[-3,2,1],"color_hex":0)", {"40.00", "22.00", "4.00"}, "#636efa"},
             Case{R"("sizes":[3,2,1],"color_hex":1122867)", {"40.00", "22.00", "4.00"}, "#112233"},
         }) {
        const std::string page =
            bubble::basic::render(bubble_spec(std::string(R"({"x":[1,2,3],"y":[1,2,3],)") + c.request + "}"));
        auto marks = elements(page, "circle", "data-idx");
        // The circles come in draw order, largest first, which differs between the cases; sorting
        // by index brings back the input order. Comparing the indices as text works because each
        // has one digit.
        std::sort(marks.begin(), marks.end(),
                  [](const auto& a, const auto& b) { return a["data-idx"] < b["data-idx"]; });
        EXPECT_EQ(column(marks, "r"), c.radii) << c.request;
        EXPECT_EQ(marks[0]["fill"], c.fill) << c.request;
    }
    // Labels shorter than the points: the later circles carry no data-lbl.
    const std::string page =
        bubble::basic::render(bubble_spec(R"({"x":[1,2,3],"y":[1,2,3],"sizes":[3,2,1],"labels":["a&b"]})"));
    const auto marks = elements(page, "circle", "data-idx");
    // Drawn largest first: point 0 (size 3) comes first.
    EXPECT_EQ(marks[0]["data-lbl"], "a&amp;b");
    // The attribute is left out altogether, which is not the same as an empty one.
    EXPECT_FALSE(marks[1].has("data-lbl"));
    EXPECT_FALSE(marks[2].has("data-lbl"));
}

TEST(BubbleAxisPages, EqualCoordinatesStandInTheMiddleOfTheirAxes) {
    // Equal coordinates, small or so large that a pad of the floor is lost
    // in their sums, stand in the plot's middle, and their ticks read apart
    // in two decimals (not in their twelfth digit).
    for (const char* request : {R"({"x":[2000000,2000000],"y":[3000000,3000000],"sizes":[1,2]})",
                                R"({"x":[2.1,2.1],"y":[53.9,53.9],"sizes":[1,2]})"}) {
        const std::string page = bubble::basic::render(bubble_spec(request));
        EXPECT_EQ(column(elements(page, "circle", "data-idx"), "cx"), (std::vector<std::string>{"468", "468"}))
            << request;
        EXPECT_EQ(column(elements(page, "circle", "data-idx"), "cy"), (std::vector<std::string>{"243", "243"}))
            << request;
        // Ten characters are just enough for 3000000.00; ticks written to twelve digits would be
        // longer.
        for (const auto& tick : elements(page, "text", "tw-yt")) EXPECT_LE(tick.text.size(), 10u) << tick.text;
    }
}

TEST(BubbleAxisPages, HoverRecordsReachThePage) {
    // The records travel as a string inside the request, so their quotes are escaped there and
    // must come out again as plain JSON, otherwise unchanged.
    const std::string page = bubble::basic::render(
        bubble_spec(R"({"x":[1],"y":[1],"sizes":[1],"hover_json":"[{\"title\":\"One\",\"kv\":[[\"k\",\"v\"]]}]"})"));
    EXPECT_EQ(hover_json_of(page), R"([{"title":"One","kv":[["k","v"]]}])");
}

TEST(BubbleAxisPages, NegativeStylesAndLegend) {
    // The sizes cover zero, a pair of equal magnitude and opposite sign, and a negative that
    // rounds to zero.
    const std::string page = bubble::negative::render(
        bubble_spec(R"({"x":[1,2,3,4],"y":[1,2,3,4],"sizes":[0,-5,5,-0.001],"labels":["z"]})"));
    const auto marks = elements(page, "circle", "data-idx");
    std::map<std::string, tarn_test::Element> by_idx;
    for (const auto& m : marks) by_idx[m["data-idx"]] = m;
    // Zero counts as positive: it takes the positive colour and no dash.
    EXPECT_EQ(by_idx["0"]["fill"], "#f43f5e");
    EXPECT_EQ(by_idx["0"]["data-s"], "0.00");
    EXPECT_EQ(by_idx["0"]["fill-opacity"], "0.6");
    EXPECT_FALSE(by_idx["0"].has("stroke-dasharray"));
    EXPECT_EQ(by_idx["0"]["data-lbl"], "z");
    EXPECT_EQ(by_idx["1"]["fill"], "#636efa");
    // A negative bubble is set apart by its colour, a fainter fill, a dashed ring and a thicker
    // one.
    EXPECT_EQ(by_idx["1"]["fill-opacity"], "0.25");
    EXPECT_EQ(by_idx["1"]["stroke-dasharray"], "4,3");
    EXPECT_EQ(by_idx["1"]["stroke-width"], "2.00");
    // The radius follows the magnitude, so -5 and 5 are equally large.
    EXPECT_EQ(by_idx["1"]["r"], by_idx["2"]["r"]);
    EXPECT_EQ(by_idx["2"]["stroke-width"], "1.50");
    // The style follows the raw value and not its rounded text: -0.001 reads -0.00 and still gets
    // the dashed ring.
    EXPECT_EQ(by_idx["3"]["data-s"], "-0.00");
    EXPECT_EQ(by_idx["3"]["stroke-dasharray"], "4,3");
    EXPECT_NE(page.find(R"(<circle data-idx="0" data-y="1.00" data-s="0.00" data-lbl="z" )"), std::string::npos);

    const auto swatches = elements(page, "rect", "width=\"12\"");
    ASSERT_EQ(swatches.size(), 2u);
    // The swatches start 10 pixels right of the plot edge at 760 and stand 20 apart. Each text
    // starts 18 pixels further right, with its baseline 10 below the swatch's top: 44 + 10 = 54.
    EXPECT_EQ(swatches[0]["x"] + "," + swatches[0]["y"], "770,44");
    EXPECT_EQ(swatches[1]["x"] + "," + swatches[1]["y"], "770,64");
    EXPECT_EQ(swatches[1]["stroke-width"], "1.5");
    const auto texts = elements(page, "text", "fill=\"#475569\"");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]["x"] + "," + texts[0]["y"] + "," + texts[0].text, "788,54,positive");
    EXPECT_EQ(texts[1]["x"] + "," + texts[1]["y"] + "," + texts[1].text, "788,74,negative");
}

TEST(BubbleAxisPages, NegativeStrokeWidthsAndColours) {
    struct Case {
        const char* request;
        std::string positive_width, negative_width, positive_fill, negative_fill;
    };
    // The width asked for applies to both signs, but a negative ring is raised to at least 2: 0.5
    // gives 0.50 and 2.00. With no width asked for they are 1.50 and 2.00. Colour 0 is taken as
    // black here, unlike color_hex 0 on the basic page.
    for (const Case& c : {Case{R"("stroke_width":3)", "3.00", "3.00", "#f43f5e", "#636efa"},
                          Case{R"("stroke_width":0.5)", "0.50", "2.00", "#f43f5e", "#636efa"},
                          Case{R"("color_low":0,"color_high":0)", "1.50", "2.00", "#000000", "#000000"}}) {
        const std::string page = bubble::negative::render(
            bubble_spec(std::string(R"({"x":[1,2],"y":[1,2],"sizes":[5,-5],)") + c.request + "}"));
        const auto positive = elements(page, "circle", "data-idx=\"0\"");
        const auto negative = elements(page, "circle", "data-idx=\"1\"");
        EXPECT_EQ(positive[0]["stroke-width"], c.positive_width) << c.request;
        EXPECT_EQ(negative[0]["stroke-width"], c.negative_width) << c.request;
        EXPECT_EQ(positive[0]["fill"], c.positive_fill) << c.request;
        EXPECT_EQ(negative[0]["fill"], c.negative_fill) << c.request;
        EXPECT_EQ(elements(page, "rect", "stroke-dasharray")[0]["stroke-width"], "1.5") << c.request;
    }
    // All sizes positive: no dashed bubble, both legend entries.
    const std::string page = bubble::negative::render(bubble_spec(R"({"x":[1,2],"y":[1,2],"sizes":[1,2]})"));
    EXPECT_TRUE(elements(page, "circle", "stroke-dasharray").empty());
    EXPECT_EQ(elements(page, "rect", "width=\"12\"").size(), 2u);
}

TEST(BubbleAxisPages, CategoricalSeriesAndLegend) {
    // Without categories: no legend, the wide plot, colours by point index.
    const std::string plain = bubble::categorical::render(bubble_spec(R"({"x":[1,2,3],"y":[1,2,3],"sizes":[3,2,1]})"));
    EXPECT_EQ(tarn_test::data_tw(plain), "56,38,824,410");
    EXPECT_TRUE(elements(plain, "g", "data-legend").empty());
    const auto marks = elements(plain, "circle", "data-idx=\"1\"");
    EXPECT_EQ(marks[0]["data-series"], "1");
    EXPECT_EQ(marks[0]["fill"], "#ef553b");

    // Categories: series by first appearance, an empty category series 0, a
    // point past the list series = its index; one legend entry per name.
    const std::string page = bubble::categorical::render(
        bubble_spec(R"({"x":[1,2,3,4,5],"y":[1,2,3,4,5],"sizes":[5,4,3,2,1],"palette":[1,2,3,4,5,6,7,8],)"
                    R"("categories":["b","a","b","","<x>"]})"));
    EXPECT_EQ(tarn_test::data_tw(page), "56,38,704,410");
    std::map<std::string, tarn_test::Element> by_idx;
    for (const auto& m : elements(page, "circle", "data-idx")) by_idx[m["data-idx"]] = m;
    EXPECT_EQ(by_idx["0"]["data-series"], "0");
    EXPECT_EQ(by_idx["1"]["data-series"], "1");
    // The empty name falls in with b, which holds series 0, but keeps its own empty label.
    EXPECT_EQ(by_idx["3"]["data-series"], "0");
    EXPECT_EQ(by_idx["3"]["data-lbl"], "");
    // Point 4 gets series 2 because the number counts the distinct names seen so far: b, a, then
    // this one.
    EXPECT_EQ(by_idx["4"]["data-series"], "2");
    EXPECT_EQ(by_idx["4"]["data-lbl"], "&lt;x&gt;");
    EXPECT_EQ(by_idx["1"]["fill"], "#000002");
    const auto legend = elements(page, "g", "data-legend");
    // The repeated b and the empty name add no entry, so five points give three.
    EXPECT_EQ(column(legend, "aria-label"), (std::vector<std::string>{"b", "a", "&lt;x&gt;"}));
    EXPECT_EQ(column(legend, "data-series"), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(column(elements(page, "rect", "rx=\"2\""), "y"), (std::vector<std::string>{"42", "62", "82"}));
    EXPECT_EQ(elements(page, "rect", "rx=\"2\"")[0]["x"], "770");
    // Legend names are cut at 20 bytes on a character boundary, then escaped:
    // the 20th byte falls inside the two-byte letter, so 19 bytes stay.
    const std::string long_name = bubble::categorical::render(
        bubble_spec(R"({"x":[1],"y":[1],"sizes":[1],"categories":["abcdefghijklmnopq&<\u00e9z"]})"));
    // The cut counts the raw name, 17 letters plus & and <, so escaping afterwards may make the
    // written text longer than 20 bytes.
    EXPECT_EQ(tarn_test::texts(elements(long_name, "text", "fill=\"#374151\"")),
              (std::vector<std::string>{"abcdefghijklmnopq&amp;&lt;"}));

    // Categories shorter than the points: later points take their index.
    const std::string short_list =
        bubble::categorical::render(bubble_spec(R"({"x":[1,2,3],"y":[1,2,3],"sizes":[3,2,1],"categories":["a"]})"));
    EXPECT_EQ(elements(short_list, "circle", "data-idx=\"2\"")[0]["data-series"], "2");
    EXPECT_FALSE(elements(short_list, "circle", "data-idx=\"2\"")[0].has("data-lbl"));
}

TEST(BubbleAxisPages, LegendNamesAreCutOnACharacterBoundary) {
    // 19 ASCII bytes and a two-byte letter: the letter would end at byte 21.
    const std::string name = std::string(19, 'n') + "\xc3\xa9";
    // An outlined page with categories draws a legend under the same cut, here fed with raw UTF-8
    // bytes and not a JSON escape. What stays is the longest part that ends on a whole character
    // within 20 bytes.
    const std::string page =
        bubble::outlined::render(bubble_spec(R"({"x":[1],"y":[1],"sizes":[1],"categories":[")" + name + R"("]})"));
    EXPECT_EQ(elements(page, "text", "fill=\"#374151\"")[0].text, std::string(19, 'n'));
}

TEST(BubbleAxisPages, LabeledTexts) {
    // Bubble texts are cut at 18 bytes: 25 letters leave a to r; 17 letters and a two-byte letter
    // make 19, so the last one goes whole; 17 letters and & fit exactly and grow only when
    // escaped.
    const std::string page = bubble::labeled::render(
        bubble_spec(R"({"x":[1,2,3,4,5],"y":[1,2,3,4,5],"sizes":[1,2,3,4,5],)"
                    R"("labels":["abcdefghijklmnopqrstuvwxy","abcdefghijklmnopq\u00e9","","abcdefghijklmnopq&","<b>"],)"
                    R"("categories":["a"]})"));
    const auto texts = elements(page, "text", "paint-order");
    // Drawn in draw order (largest first); the empty label has no text.
    EXPECT_EQ(tarn_test::texts(texts), (std::vector<std::string>{"&lt;b&gt;", "abcdefghijklmnopq&amp;",
                                                                 "abcdefghijklmnopq", "abcdefghijklmnopqr"}));
    // Every point takes palette entry 0 when the categories hold one name.
    for (const auto& m : elements(page, "circle", "data-idx")) EXPECT_EQ(m["fill"], "#636efa");
    const auto biggest = elements(page, "circle", "data-idx=\"4\"")[0];
    EXPECT_EQ(texts[0]["x"], biggest["cx"]);
    // The baseline sits 4 pixels above the bubble's top edge, and the largest radius is 40.
    EXPECT_EQ(std::stoi(texts[0]["y"]), std::stoi(biggest["cy"]) - 40 - 4);
    EXPECT_EQ(biggest["fill-opacity"], "0.55");
    EXPECT_FALSE(biggest.has("data-y"));
    // Categories colour the bubbles here but take no room for a legend: the plot stays 824 wide.
    EXPECT_EQ(tarn_test::data_tw(page), "56,38,824,410");
}

TEST(BubbleAxisPages, OutlinedRings) {
    struct Case {
        const char* request;
        const char* width;
        const char* stroke;
    };
    // Rings are at least 2.5 wide, so 1 is raised to 2.50 and 4 is kept. Colour 16711680 is
    // 0xff0000; without one the ring takes the default colour.
    for (const Case& c : {Case{R"("stroke_width":1)", "2.50", "#636efa"},
                          Case{R"("stroke_width":4,"color_hex":16711680)", "4.00", "#ff0000"}}) {
        const std::string page = bubble::outlined::render(
            bubble_spec(std::string(R"({"x":[1,2],"y":[1,2],"sizes":[1,2],"labels":["",""],)") + c.request + "}"));
        for (const auto& m : elements(page, "circle", "data-idx")) {
            EXPECT_EQ(m["stroke-width"], c.width) << c.request;
            EXPECT_EQ(m["stroke"], c.stroke) << c.request;
            EXPECT_EQ(m["fill"], "none");
            EXPECT_TRUE(m.has("data-lbl"));
        }
    }
    // One category is enough to narrow the plot to 704, which moves the single point from 468 to
    // 408. Palette entry 255 is 0x0000ff.
    const std::string grouped =
        bubble::outlined::render(bubble_spec(R"({"x":[1],"y":[1],"sizes":[1],"categories":["a"],"palette":[255]})"));
    EXPECT_NE(grouped.find(R"(cx="408" cy="243")"), std::string::npos);
    EXPECT_EQ(elements(grouped, "circle", "data-idx")[0]["stroke"], "#0000ff");
    EXPECT_EQ(elements(grouped, "g", "data-legend").size(), 1u);
}

TEST(BubbleRenderer, ThemeAndVariantChooseTheDrawing) {
    // Holds the fields of all the drawings at once, so that the outcome depends only on the theme
    // and variant.
    const std::string points = R"("x":[1,2],"y":[1,2],"sizes":[1,2],"categories":["a","b"],"x_categories":["p","q"],)"
                               R"("y_categories":["r","s"],"labels":["l","m"])";
    struct Case {
        std::string options;
        std::string sign;  // a piece only the expected drawing writes
    };
    // Dark, premium and crystal win over the variant beside them: burst gives twZone by itself but
    // irdsf with premium. With neither theme nor variant, the categories lead to the page with a
    // legend.
    for (const Case& c :
         {Case{R"("theme":"dark","variant":"split")", "irdsf"}, Case{R"("theme":"premium","variant":"burst")", "irdsf"},
          Case{R"("theme":"crystal","variant":"radial_rows")", "plscore"}, Case{R"("theme":"rainbow")", "plscore"},
          Case{R"("theme":"neon","variant":"split")", " 0 0,1 "}, Case{R"("variant":"burst")", "twZone"},
          Case{R"("variant":"radial_rows")", "SIZE"}, Case{R"("variant":"negative")", ">negative</text>"},
          Case{R"("variant":"labeled")", "paint-order"}, Case{R"("variant":"outlined")", "fill=\"none\" stroke="},
          Case{"", "data-legend"}}) {
        // The comma is added only when options follow, as a trailing one would break the JSON.
        const std::string page =
            bubble::render_bubble_html(bubble_spec("{" + points + (c.options.empty() ? "" : "," + c.options) + "}"));
        EXPECT_NE(page.find(c.sign), std::string::npos) << c.options;
    }
}

TEST(BubbleRenderer, ManyBasicOrCategoricalPointsTakeTheCanvasPage) {
    // The second case names no variant; its categories alone bring it under the same limit.
    for (const char* extra : {R"("variant":"basic")", R"("categories":["a","b"])", R"("variant":"categorical")"}) {
        // 3000 is the last count drawn as circles and 3001 the first to go to the canvas.
        for (const std::size_t n : {std::size_t{3000}, std::size_t{3001}}) {
            bubble::BubbleSpec s = bubble_spec(std::string("{") + extra + "}");
            for (std::size_t i = 0; i < n; ++i) {
                s.x.push_back(static_cast<double>(i));
                s.y.push_back(static_cast<double>(i % 7));
                s.sizes.push_back(static_cast<double>(i % 5));
            }
            const std::string page = bubble::render_bubble_html(s);
            EXPECT_EQ(page.find("<canvas") != std::string::npos, n > 3000) << extra << " " << n;
            EXPECT_EQ(page.find("<circle data-idx") != std::string::npos, n <= 3000) << extra << " " << n;
        }
    }
    // Other variants keep their drawing whatever the count.
    bubble::BubbleSpec s = bubble_spec(R"({"variant":"negative"})");
    s.x.assign(3001, 1.0);
    s.y.assign(3001, 1.0);
    s.sizes.assign(3001, 1.0);
    EXPECT_EQ(bubble::render_bubble_html(s).find("<canvas"), std::string::npos);
}

TEST(BubbleRenderer, NothingToDrawTakesNoPageId) {
    const std::uint64_t before = tarn::hover::CHART_ID.load();
    for (const char* variant :
         {"basic", "categorical", "labeled", "outlined", "negative", "split", "burst", "radial_rows"}) {
        // A theme can lead to a different drawing, so each of the 24 pairs has to come back empty,
        // not just each variant.
        for (const char* theme : {"none", "deluxe", "prism"}) {
            EXPECT_EQ(bubble::render_bubble_html(
                          bubble_spec(std::string(R"({"variant":")") + variant + R"(","theme":")" + theme + R"("})")),
                      "")
                << variant << " " << theme;
        }
    }
    // An empty result has to return before an id is taken, or the numbering of later pages would
    // shift.
    EXPECT_EQ(tarn::hover::CHART_ID.load(), before);
}

}  // namespace
