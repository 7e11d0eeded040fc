// The stackplot pages: the bands of the framed variants, the ribbon's smoothed
// bands with their definitions, the radial page and the legend.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "families/stackplot/stackplot_fixture.h"
#include "services/plot/statistical/stackplot/radial.h"
#include "services/plot/statistical/stackplot/render_stackplot_html.h"
#include "services/plot/statistical/stackplot/ribbon.h"
#include "support/hover_slots.h"
#include "support/page_probe.h"

namespace stackplot = tarn::stackplot;
using Code = stackplot::StackplotVariant::Code;
using tarn_test::column;
using tarn_test::elements;
using tarn_test::stackplot_spec;
using tarn_test::texts;
using Strings = std::vector<std::string>;

namespace {

// The spec comes in by value, so setting the variant changes a copy and a caller can draw one spec
// under several variants, as FramedBands does.
std::string draw(stackplot::StackplotSpec spec, Code variant) {
    spec.variant = variant;
    return stackplot::render_stackplot_html(spec);
}

auto bands(const std::string& page) { return elements(page, "path", "data-idx="); }

TEST(StackplotRender, NothingToDraw) {
    // A band needs two labels to have any width, and a page needs a series. The five variants must
    // answer with an empty string in both cases; the streamed code number tells which one failed.
    for (Code variant : {Code::Basic, Code::Streamgraph, Code::Normalized, Code::Radial, Code::Ribbon}) {
        EXPECT_EQ(draw(stackplot_spec({"a"}, {{1}}), variant), "") << int(variant);
        EXPECT_EQ(draw(stackplot_spec({"a", "b"}, {}), variant), "") << int(variant);
    }
}

TEST(StackplotRender, FramedBands) {
    // The plot area runs from x 56 to 940 and from y 428 at the bottom up to 42, so it is 386 px
    // high. With 5 as the largest total, the value 3 lands at 428 - 386 * 3 / 5 = 196.40. The
    // outline follows the top edge left to right, then returns along the bottom edge.
    const auto one = stackplot_spec({"a", "b"}, {{3, 5}}, {"A"});
    const std::string basic = draw(one, Code::Basic);
    const auto band = bands(basic);
    ASSERT_EQ(band.size(), 1u);
    EXPECT_EQ(band[0]["data-idx"], "0");
    EXPECT_EQ(band[0]["d"], "M56.00,196.40L940.00,42.00L940.00,428.00L56.00,428.00Z");
    EXPECT_EQ(band[0]["fill"], "#636efa");
    EXPECT_EQ(band[0]["fill-opacity"], "0.82");
    EXPECT_EQ(band[0]["stroke"], "#636efa");
    EXPECT_EQ(band[0]["stroke-width"], "1");
    const auto legend = elements(basic, "g", "data-legend=");
    ASSERT_EQ(legend.size(), 1u);
    EXPECT_EQ(elements(basic, "rect", "rx=\"2\"")[0]["x"], "954");
    EXPECT_EQ(elements(basic, "rect", "rx=\"2\"")[0]["y"], "48");
    EXPECT_NE(basic.find("var data=[];"), std::string::npos);

    // Centred: -1.5..1.5 at the first point, -2.5..2.5 at the second.
    const std::string stream = draw(one, Code::Streamgraph);
    // The range becomes -2.5 to 2.5, still 5 wide, so the top edge at 1.5 is 428 - 386 * 4 / 5 =
    // 119.20 and the bottom edge at -1.5 is 428 - 386 * 1 / 5 = 350.80.
    const auto centred = bands(stream);
    EXPECT_EQ(centred[0]["d"], "M56.00,119.20L940.00,42.00L940.00,428.00L56.00,350.80Z");
    EXPECT_EQ(centred[0]["fill-opacity"], "0.88");
    EXPECT_FALSE(centred[0].has("stroke"));
    EXPECT_NE(stream.find("fill-opacity=\"0.88\"/>"), std::string::npos);
    EXPECT_EQ(texts(elements(stream, "text", "class=\"tw-yt\"")).front(), "-2.50");

    // Values become shares of their label's total: 1 of 4 gives 0.25, at y 331.50, and 2 of 4
    // gives 0.50, at 235.00. The total at b is 0, and there both bands close up on the baseline at
    // 428. The second band's lower edge repeats the first one's upper edge.
    const std::string normal =
        draw(stackplot_spec({"a", "b", "c"}, {{1, 0, 2}, {3, 0, 2}}, {"A", "B"}), Code::Normalized);
    EXPECT_EQ(column(bands(normal), "d"),
              (Strings{"M56.00,331.50L498.00,428.00L940.00,235.00L940.00,428.00L498.00,428.00L56.00,428.00Z",
                       "M56.00,42.00L498.00,428.00L940.00,42.00L940.00,235.00L498.00,428.00L56.00,331.50Z"}));
    EXPECT_EQ(column(bands(normal), "fill-opacity"), (Strings{"0.85", "0.85"}));
    EXPECT_EQ(texts(elements(normal, "text", "class=\"tw-yt\"")).back(), "1.00");
}

TEST(StackplotRender, PaletteLegendAndHover) {
    // Twelve series over a palette of four make the colours wrap: series 4 and 8 come back to
    // entry 0, #111111.
    std::vector<std::vector<double>> twelve(12, std::vector<double>{1, 2});
    auto spec = stackplot_spec({"a", "b"}, twelve);
    spec.palette = {0x111111, 0x222222, 0x333333, 0x444444};
    spec.series[1].name = "";
    spec.series[2].name = "A name longer than eighteen bytes";
    spec.hover = {tarn_test::titled_slot("One"), tarn_test::titled_slot("Two")};
    for (Code variant : {Code::Basic, Code::Ribbon, Code::Radial}) {
        const std::string page = draw(spec, variant);
        const auto b = bands(page);
        ASSERT_EQ(b.size(), 12u) << int(variant);
        EXPECT_EQ(b[4]["stroke"], "#111111") << int(variant);
        EXPECT_EQ(b[8]["stroke"], "#111111") << int(variant);
        // An unnamed series has no entry, and the next one still sits a row lower.
        const auto swatches = elements(page, "rect", "rx=\"2\"");
        ASSERT_EQ(swatches.size(), 11u) << int(variant);
        // Rows are 18 px apart and counted by series, not by entries written: series 2 is the
        // second swatch but sits at 48 + 2 * 18 = 84, and series 11 is the eleventh at 48 + 11 *
        // 18 = 246.
        EXPECT_EQ(swatches[0]["y"], "48");
        EXPECT_EQ(swatches[1]["y"], "84");
        EXPECT_EQ(swatches[10]["y"], "246");
        EXPECT_EQ(texts(elements(page, "text", "fill=\"#374151\""))[1], "A name longer than");
        EXPECT_NE(page.find(R"(var data=[{"title":"One","kv":[]},{"title":"Two","kv":[]}];)"), std::string::npos) << int(variant);
    }
}

TEST(StackplotRibbon, Smoothing) {
    struct Case {
        std::vector<stackplot::ribbon::Point> points;
        std::string path;
    };
    // Interior points serve as control points, and a curve ends halfway to the next point: (10,20)
    // steers to (15,10), the middle between it and (20,0). A straight line covers the last half
    // segment. The first point is not written, so two points give one line and fewer give nothing.
    for (const Case& c : {Case{{{0, 0}, {10, 20}, {20, 0}, {40, 10}}, "Q10.00,20.00 15.00,10.00Q20.00,0.00 30.00,5.00L40.00,10.00"},
                          Case{{{0, 0}, {10, 20}}, "L10.00,20.00"}, Case{{{0, 0}}, ""}, Case{{}, ""}}) {
        std::string out;
        stackplot::ribbon::push_smooth(out, c.points);
        EXPECT_EQ(out, c.path);
    }
}

TEST(StackplotRibbon, DefinitionsAndBands) {
    const std::string page = draw(stackplot_spec({"a", "b", "c"}, {{2, 4, 3}}), Code::Ribbon);
    const auto band = bands(page);
    ASSERT_EQ(band.size(), 1u);
    // The values land at y 235, 42 and 138.50. The middle point steers one curve per edge: the top
    // one ends at (719, 90.25), halfway to the last point, and the one back along the baseline at
    // x 277, halfway from 498 to 56.
    EXPECT_EQ(band[0]["d"],
              "M56.00,235.00Q498.00,42.00 719.00,90.25L940.00,138.50L940.00,428.00Q498.00,428.00 "
              "277.00,428.00L56.00,428.00Z");
    EXPECT_EQ(band[0]["filter"], "url(#twRibShadow0)");
    EXPECT_EQ(band[0]["fill"], "url(#twRibG0)");
    EXPECT_EQ(band[0]["stroke"], "#636efa");
    EXPECT_EQ(band[0]["stroke-width"], "1.4");
    EXPECT_EQ(band[0]["stroke-linejoin"], "round");
    const auto gradient = elements(page, "linearGradient");
    ASSERT_EQ(gradient.size(), 1u);
    EXPECT_EQ(gradient[0]["id"], "twRibG0");
    EXPECT_EQ(column(elements(page, "stop"), "stop-opacity"), (Strings{"0.95", "0.55"}));
    const auto shadow = elements(page, "feDropShadow");
    ASSERT_EQ(shadow.size(), 1u);
    EXPECT_EQ(shadow[0]["flood-color"], "#636efa");
    EXPECT_EQ(shadow[0]["flood-opacity"], "0.35");
    EXPECT_EQ(elements(page, "filter")[0]["height"], "160%");
    // The definitions come after the label row and before the bands.
    EXPECT_LT(page.rfind("class=\"tw-xt\""), page.find("<defs>"));
    EXPECT_LT(page.find("</defs>"), page.find("<path data-idx"));

    // Two labels: straight edges only.
    const std::string two = draw(stackplot_spec({"a", "b"}, {{3, 5}}), Code::Ribbon);
    EXPECT_EQ(bands(two)[0]["d"], "M56.00,196.40L940.00,42.00L940.00,428.00L56.00,428.00Z");

    const std::string six = draw(stackplot_spec({"Jan", "Feb", "Mar", "Apr", "May", "Jun"},
                                                {{10, 14, 12, 18, 20, 17}, {8, 9, 11, 10, 13, 15}, {5, 6, 7, 9, 8, 11}},
                                                {"A", "B", "C"}),
                                 Code::Ribbon);
    const auto three = bands(six);
    ASSERT_EQ(three.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(three[k]["data-idx"], std::to_string(k));
        // Six points have four interior ones, hence four curves along the top and four back along
        // the bottom.
        EXPECT_EQ(tarn_test::count(three[k]["d"], "Q"), 8u);
        EXPECT_EQ(three[k]["fill"], "url(#twRibG" + std::to_string(k) + ")");
    }
}

// The worked example at the default size: centre (480, 251), outer radius 195,
// hole 39, depth 156, largest column total 41.
TEST(StackplotRadial, WorkedExample) {
    // May has the largest total, 20 + 13 + 8 = 41. A total v sits at radius 39 + 156 * v / 41, so
    // a zero lies on the hole's edge and 41 on the outer rim.
    auto spec = stackplot_spec({"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug"},
                               {{10, 14, 12, 18, 20, 16, 13, 17}, {8, 9, 11, 10, 13, 12, 9, 10}, {5, 6, 7, 9, 8, 7, 6, 8}},
                               {"A", "B", "C"});
    spec.variant = Code::Radial;
    const std::string page = stackplot::render_stackplot_html(spec);
    // The family renderer hands the radial page over whole (page ids apart).
    const std::regex page_id("twp[0-9]+");
    EXPECT_EQ(std::regex_replace(page, page_id, "twp"),
              std::regex_replace(stackplot::radial::render(spec), page_id, "twp"));
    EXPECT_EQ(tarn_test::data_tw(page), "");
    EXPECT_EQ(page.find("class=\"tw-ax-"), std::string::npos);

    const auto circles = elements(page, "circle");
    ASSERT_EQ(circles.size(), 6u);
    // The hole's edge and the four range rings lie 39 px apart, up to 195. The last circle is the
    // white centre, 2 px smaller than the hole.
    EXPECT_EQ(column(circles, "r"), (Strings{"39.00", "78.00", "117.00", "156.00", "195.00", "37.00"}));
    EXPECT_EQ(circles[0]["cx"], "480");
    EXPECT_EQ(circles[0]["cy"], "251");
    EXPECT_EQ(circles[5]["fill"], "#ffffff");

    const auto rings = elements(page, "text", "class=\"tw-yt\"");
    EXPECT_EQ(texts(rings), (Strings{"10.25", "20.50", "30.75", "41.00"}));
    EXPECT_EQ(column(rings, "x"), (Strings{"509.01", "522.02", "535.02", "548.03"}));
    EXPECT_EQ(column(rings, "y"), (Strings{"175.47", "138.70", "101.93", "65.16"}));
    EXPECT_FALSE(rings[0].has("text-anchor"));

    const auto spokes = elements(page, "line", "class=\"tw-gl\"");
    ASSERT_EQ(spokes.size(), 8u);
    EXPECT_EQ(spokes[0]["x1"] + "," + spokes[0]["y1"] + " " + spokes[0]["x2"] + "," + spokes[0]["y2"],
              "480.00,212.00 480.00,56.00");
    const auto labels = elements(page, "text", "class=\"tw-xt\"");
    ASSERT_EQ(labels.size(), 8u);
    struct Label {
        std::size_t j;
        std::string x, y, anchor;
    };
    // Labels stand on a circle of radius 207, 12 px outside the rim, with the baseline 3 px lower:
    // 251 - 207 + 3 = 47 at the top and 251 + 207 + 3 = 461 at the bottom. The anchor makes the
    // text grow away from the circle on either side.
    for (const Label& l : {Label{0, "480.00", "47.00", "middle"}, Label{1, "626.37", "107.63", "start"},
                           Label{4, "480.00", "461.00", "middle"}, Label{5, "333.63", "400.37", "end"}}) {
        EXPECT_EQ(labels[l.j]["x"], l.x) << l.j;
        EXPECT_EQ(labels[l.j]["y"], l.y) << l.j;
        EXPECT_EQ(labels[l.j]["text-anchor"], l.anchor) << l.j;
    }

    const auto b = bands(page);
    ASSERT_EQ(b.size(), 3u);
    const std::string outer0 =
        "M480.00,173.95L545.24,185.76L564.66,251.00L556.01,327.01L480.00,366.10L409.38,321.62L391.54,251.00L406.69,"
        "177.69Z";
    const std::string inner0 =
        "M480.00,212.00L507.58,223.42L519.00,251.00L507.58,278.58L480.00,290.00L452.42,278.58L441.00,251.00L452.42,"
        "223.42Z";
    // A band is two closed outlines in one path, and the even-odd rule keeps the inner one
    // unfilled. The value 10 gives radius 39 + 156 * 10 / 41 = 77.05, and 251 - 77.05 = 173.95 is
    // the first point. The outlines hold no spaces, so the single space between them can split the
    // attribute.
    EXPECT_EQ(b[0]["d"], outer0 + " " + inner0);
    EXPECT_EQ(b[0]["fill"], "url(#twRadG0)");
    EXPECT_EQ(b[0]["fill-rule"], "evenodd");
    EXPECT_EQ(b[0]["stroke"], "#636efa");
    EXPECT_EQ(b[1]["d"].substr(b[1]["d"].find(' ') + 1), outer0);  // band 1 stands on band 0
    EXPECT_EQ(b[2]["stroke"], "#00cc96");
    EXPECT_FALSE(b[0].has("data-v"));
    const auto gradients = elements(page, "radialGradient");
    EXPECT_EQ(column(gradients, "id"), (Strings{"twRadG0", "twRadG1", "twRadG2"}));
    EXPECT_EQ(column(elements(page, "stop"), "stop-opacity")[1], "0.92");

    const auto swatches = elements(page, "rect", "rx=\"2\"");
    EXPECT_EQ(column(swatches, "x"), (Strings{"954", "954", "954"}));
    EXPECT_EQ(column(swatches, "y"), (Strings{"48", "66", "84"}));
    EXPECT_NE(page.find("var data=[];"), std::string::npos);
}

TEST(StackplotRadial, FewSpokesCutLabelsAndZeros) {
    // Two labels: up and down, both centred.
    std::string page = draw(stackplot_spec({"up", "down"}, {{1, 2}}), Code::Radial);
    EXPECT_EQ(column(elements(page, "text", "class=\"tw-xt\""), "text-anchor"), (Strings{"middle", "middle"}));
    // Three labels: a triangle; the second spoke to the lower right, the third to the lower left.
    page = draw(stackplot_spec({"a", "b", "c"}, {{1, 2, 3}}), Code::Radial);
    EXPECT_EQ(column(elements(page, "text", "class=\"tw-xt\""), "text-anchor"),
              (Strings{"middle", "start", "end"}));
    // Labels cut to 10 bytes on a character boundary.
    std::string six_wide;
    // The letter takes two bytes, so six of them make 12 and the cut at 10 keeps five whole ones.
    for (int i = 0; i < 6; ++i) six_wide += "\xc3\xa9";
    // The cut comes before escaping: the last label is 3 bytes long and stays whole, though its
    // escaped form has 13. In the first label the space counts as the tenth byte.
    page = draw(stackplot_spec({"September 2024", six_wide, "Exactly 10", "<&>"}, {{1, 2, 3, 4}}), Code::Radial);
    EXPECT_EQ(texts(elements(page, "text", "class=\"tw-xt\"")),
              (Strings{"September ", six_wide.substr(0, 10), "Exactly 10", "&lt;&amp;&gt;"}));
    // Every total 0: the range is 0 to 1 and the bands lie on the hole's edge.
    page = draw(stackplot_spec({"a", "b", "c"}, {{0, -5, 0}}), Code::Radial);
    EXPECT_EQ(texts(elements(page, "text", "class=\"tw-yt\"")), (Strings{"0.25", "0.50", "0.75", "1.00"}));
    const std::string d = bands(page)[0]["d"];
    EXPECT_EQ(d.substr(0, d.find(' ')), d.substr(d.find(' ') + 1));
    // A tiny picture: the smallest outer radius, 10, and a centre disc of radius 0.
    auto tiny = stackplot_spec({"a", "b"}, {{1, 2}});
    tiny.width = 10;
    // The smallest int, written as a difference because 2147483648 does not fit in an int. Taking
    // a margin off it in int arithmetic would overflow; the expected centre lies at half this
    // height plus 42.
    tiny.height = -2147483647 - 1;
    page = draw(tiny, Code::Radial);
    const auto circles = elements(page, "circle");
    EXPECT_EQ(circles.front()["r"], "2.00");
    EXPECT_EQ(circles.back()["r"], "0.00");
    EXPECT_EQ(circles.back()["cx"], "-65");
    EXPECT_EQ(circles.back()["cy"], "-1073741782");
}

}  // namespace
