// The radar family: request reading, the shared layout and grid, the seven
// polygon variants, the band and petal pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "services/plot/chart_input/parse.h"
#include "services/plot/statistical/radar/band.h"
#include "services/plot/statistical/radar/build.h"
#include "services/plot/statistical/radar/common.h"
#include "services/plot/statistical/radar/petal.h"
#include "support/page_probe.h"
#include "support/scaled_pages.h"

namespace radar = tarn::radar;
namespace common = tarn::radar::common;
using Code = radar::RadarVariant::Code;
using tarn_test::column;
using tarn_test::count;
using tarn_test::elements;
using tarn_test::texts;
using Texts = std::vector<std::string>;

namespace {

// Gives the spec as the family fills it from a request, before any layout or drawing.
radar::RadarSpec spec_of(std::string_view request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return radar::fill_spec(std::move(args), std::move(title), opts);
}

// Takes a request all the way to the finished page, or to an empty string when there is nothing to
// draw.
std::string page_of(std::string_view request) { return radar::render_radar_html(spec_of(request)); }

// Cuts out the picture without its closing tag, so that tooltips and scripts elsewhere in the page
// do not enter the counts. An empty page has no svg and gives an empty string, where substr from
// npos would throw.
std::string svg_of(const std::string& page) {
    const std::size_t from = page.find("<svg");
    return from == std::string::npos ? "" : page.substr(from, page.find("</svg>") - from);
}

TEST(RadarRequest, VariantsSeriesAndOpacity) {
    const radar::RadarSpec d = spec_of(R"({"axes":["a","b","c"],"series":[[1,2,3]],"series_names":["s"]})");
    EXPECT_EQ(d.variant, Code::Basic);
    EXPECT_EQ((std::vector<std::int32_t>{d.width, d.height}), (std::vector<std::int32_t>{700, 560}));
    ASSERT_EQ(d.series.size(), 1u);
    EXPECT_EQ(d.series[0].name, "s");
    EXPECT_EQ(d.fill_opacity, 50);
    // Words are matched after a language prefix is dropped, and case matters: "Stacked" is unknown
    // and falls back to Basic. Several words lead to the same variant, so the table holds synonyms
    // as well as the plain names.
    for (const auto& [word, code] : std::vector<std::pair<std::string, Code>>{
             {"stacked", Code::Stacked}, {"fr_stack", Code::Stacked}, {"en-cumulative", Code::Stacked},
             {"Stacked", Code::Basic}, {"fr_", Code::Basic}, {"nightingale_petal", Code::Petal},
             {"bar", Code::PolarBar}, {"range", Code::Band}, {"no_fill", Code::Lines}, {"dotted", Code::Dashed},
             {"marker", Code::Markers}, {"area", Code::Filled}}) {
        EXPECT_EQ(spec_of(R"({"variant":")" + word + "\"}").variant, code) << word;
    }
    // A list of names limits the series: three series with one name leave one. With no names at
    // all, as in the next request, all three stay and their names are empty.
    EXPECT_EQ(spec_of(R"({"series":[[1],[2],[3]],"series_names":["one"]})").series.size(), 1u);
    const radar::RadarSpec unnamed = spec_of(R"({"series":[[1],[2],[3]]})");
    ASSERT_EQ(unnamed.series.size(), 3u);
    EXPECT_EQ(unnamed.series[2].name, "");
    // The opacity is kept as one byte and wraps instead of clamping: 300 - 256 = 44, and -1
    // becomes 255.
    EXPECT_EQ(spec_of(R"({"fill_opacity":300})").fill_opacity, 44);
    EXPECT_EQ(spec_of(R"({"fill_opacity":-1})").fill_opacity, 255);
    // Text that is not JSON reads as a request with nothing in it, so both calls end in the same
    // empty page.
    EXPECT_EQ(page_of("not json"), page_of("{}"));
    EXPECT_EQ(page_of("{}"), "");
}

// With a second series the centre moves 60 to the left, from 340 to 280 at the default width,
// which leaves room for the legend. A title lowers it by 17.
TEST(RadarLayout, SizesAndScale) {
    struct Case {
        std::string request;
        double cx, cy, radius, scale;
    };
    // The scale is the largest value, but 0.5 still gives 1, and neither -5 nor null takes part.
    // The radius stays at 20 on canvases too small for the web. The last case puts the extreme
    // 32-bit sizes through the same sums: half of -2147483648 less 70 is -1073741894, with no
    // overflow on the way, and half of 2147483647 drops its fraction.
    for (const Case& c : std::vector<Case>{
             {R"({"title":"t","axes":["a","b","c"],"series":[[1],[2]]})", 280, 297, 216, 2},
             {R"({"axes":["a","b","c"],"series":[[-5,0.5]]})", 340, 280, 236, 1},
             {R"({"width":100,"height":100,"series":[[0.5,null]]})", 40, 50, 20, 1},
             {R"({"width":100,"height":100,"series":[[7],[1]]})", -20, 50, 20, 7},
             {R"({"width":-2147483648,"height":2147483647,"series":[[1],[1]]})", -1073741894, 1073741823, 20, 1}}) {
        const common::RadarLayout l = common::layout_of(spec_of(c.request));
        EXPECT_EQ((std::vector<double>{l.cx, l.cy, l.radius, l.scale}),
                  (std::vector<double>{c.cx, c.cy, c.radius, c.scale}))
            << c.request;
    }
}

// Draws the grid on its own, without a page around it. The title and the two series put the centre
// at (280, 297) with a radius of 216, and the largest value sets the scale to 10.
TEST(RadarGrid, WorkedExample) {
    radar::RadarSpec s;
    s.title = "t";
    s.axes = {"N", "E", "S", "W"};
    s.series = {{"a", {10}}, {"b", {1}}};
    const common::RadarLayout l = common::layout_of(s);
    std::string svg;
    common::draw_grid(svg, s.axes, l, true);
    common::draw_ring_values(svg, l);
    const auto rings = elements(svg, "polygon");
    ASSERT_EQ(rings.size(), 5u);
    // The five rings are 216 / 5 = 43.2 apart, so the first has its top corner at 297 - 43.2 =
    // 253.80. The corners go clockwise from the top in the order of the axes.
    EXPECT_EQ(rings[0]["points"], "280.00,253.80 323.20,297.00 280.00,340.20 236.80,297.00");
    EXPECT_EQ(rings[0]["class"], "tw-gl");
    const auto values = elements(svg, "text", "fill=\"#6b7280\"");
    EXPECT_EQ(texts(values), (Texts{"2", "4", "6", "8", "10"}));
    // A ring's value stands beside its top corner, 4 to the right and 2 above it.
    EXPECT_EQ((Texts{values[0]["x"], values[0]["y"]}), (Texts{"284.00", "251.80"}));
    const auto spokes = elements(svg, "line");
    EXPECT_EQ(column(spokes, "x2"), (Texts{"280.00", "496.00", "280.00", "64.00"}));
    EXPECT_EQ(column(spokes, "y2"), (Texts{"81.00", "297.00", "513.00", "297.00"}));
    const auto names = elements(svg, "text", "font-size=\"11\"");
    // Names stand at radius 240, which is 24 beyond the spokes. The baseline depends on the side:
    // 4 higher at the top (57 gives 53), 4 lower at the sides and 12 lower at the bottom (537
    // gives 549), so the text stays clear of the web.
    EXPECT_EQ(column(names, "x"), (Texts{"280.00", "520.00", "280.00", "40.00"}));
    EXPECT_EQ(column(names, "y"), (Texts{"53.00", "301.00", "549.00", "301.00"}));
    EXPECT_EQ(column(names, "text-anchor"), (Texts{"middle", "start", "middle", "end"}));

    // Five axes leave only the top name on the vertical line. The two on the right start at their
    // point and the two on the left end there, so both sides grow away from the web.
    radar::RadarSpec five;
    five.axes = Texts(5, "x");
    five.series = {{"a", {1}}};
    svg.clear();
    common::draw_grid(svg, five.axes, common::layout_of(five), false);
    const auto five_names = elements(svg, "text", "font-size=\"11\"");
    EXPECT_EQ(column(five_names, "text-anchor"), (Texts{"middle", "start", "start", "end", "end"}));

    // Whole numbers print without decimals and others with two, so scale 1 reads 0.20 up to 1.
    // Billions are written out in full, with no exponent.
    for (const auto& [scale, want] : std::vector<std::pair<double, Texts>>{
             {1, {"0.20", "0.40", "0.60", "0.80", "1"}},
             {7, {"1.40", "2.80", "4.20", "5.60", "7"}},
             {5e9, {"1000000000", "2000000000", "3000000000", "4000000000", "5000000000"}}}) {
        common::RadarLayout scaled = common::layout_of(five);
        scaled.scale = scale;
        // The draw functions append to the string, so labels of the previous scale would be
        // counted again without this.
        svg.clear();
        common::draw_grid(svg, five.axes, scaled, false);
        common::draw_ring_values(svg, scaled);
        EXPECT_EQ(texts(elements(svg, "text", "fill=\"#6b7280\"")), want) << scale;
    }
}

TEST(RadarPolygons, VariantsOnOneRequest) {
    const std::string base = R"({"title":"t","axes":["a","b","c"],"series":[[1,2,3],[3,-2,null]],)";
    // (variant, shapes per series, fill opacity text, legend x)
    struct Case {
        std::string variant;
        std::string tag;
        std::string opacity;
        std::size_t circles;
    };
    // Six circles are one marker for each of two series on three axes. The variants with 0 draw no
    // markers, and polar_bar draws paths where the others draw polygons. An empty opacity means
    // that the fill is not checked for that variant.
    for (const Case& c : std::vector<Case>{{"basic", "polygon", "0.20", 6},
                                           {"lines", "polygon", "", 6},
                                           {"dashed", "polygon", "", 6},
                                           {"markers", "polygon", "", 6},
                                           {"filled", "polygon", "0.29", 0},
                                           {"stacked", "polygon", "0.33", 0},
                                           {"polar_bar", "path", "0.35", 0}}) {
        const std::string page = page_of(R"({"title":"t","axes":["a","b","c"],"series":[[1,2,3],[3,0,1]],)"
                                         R"("series_names":["x","y"],"variant":")" +
                                         c.variant + "\"}");
        const std::string svg = svg_of(page);
        const auto groups = elements(svg, "g", "data-idx");
        ASSERT_EQ(groups.size(), 2u) << c.variant;
        EXPECT_EQ(count(svg, "<circle"), c.circles) << c.variant;
        if (!c.opacity.empty()) {
            // The request leaves the opacity at its default byte of 50. Basic shows it directly,
            // as 50 / 255 = 0.20, while the other filled variants map the same byte to their own
            // range.
            EXPECT_EQ(elements(svg, c.tag, "fill-opacity")[0]["fill-opacity"], c.opacity) << c.variant;
        }
        const auto legend = elements(svg, "rect", "height=\"12\"");
        // The legend stands in the same place for each of these variants, with its entries 24
        // apart.
        EXPECT_EQ(column(legend, "x"), (Texts{"570", "570"})) << c.variant;
        EXPECT_EQ(column(legend, "y"), (Texts{"258", "282"})) << c.variant;
    }
    // Full opacity byte: 1.00, 0.85, 0.95, 0.95.
    for (const auto& [variant, tag, want] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"basic", "polygon", "1.00"}, {"filled", "polygon", "0.85"}, {"stacked", "polygon", "0.95"},
             {"polar_bar", "path", "0.95"}}) {
        // A single series with the byte at its maximum shows the top of each variant's range. Only
        // basic becomes fully opaque.
        const std::string svg = svg_of(page_of(
            R"({"axes":["a","b","c"],"series":[[1,2,3]],"fill_opacity":255,"variant":")" + variant + "\"}"));
        EXPECT_EQ(elements(svg, tag, "fill-opacity")[0]["fill-opacity"], want) << variant;
    }
    // Fewer than three axes, or no series: nothing, in every variant.
    for (const std::string variant : {"basic", "filled", "stacked", "polar_bar", "band", "petal"}) {
        EXPECT_EQ(page_of(R"({"axes":["a","b"],"series":[[1,2]],"variant":")" + variant + "\"}"), "") << variant;
        EXPECT_EQ(page_of(R"({"axes":["a","b","c"],"variant":")" + variant + "\"}"), "") << variant;
    }
}

TEST(RadarPolygons, OrderScaleAndEdges) {
    const std::string filled = svg_of(page_of(
        R"({"axes":["a","b","c"],"series":[[1,1,1],[5,5,0],[4,4,2]],"variant":"filled","palette":[1,2,3]})"));
    // The smallest series is painted last, so the larger ones do not cover it. Painting order
    // changes neither the index nor the colour: series 1 comes first and still has the second
    // palette entry. Palette numbers are read as RGB values, so 2 becomes #000002.
    EXPECT_EQ(column(elements(filled, "g", "data-idx"), "data-idx"), (Texts{"1", "2", "0"}));
    EXPECT_EQ(column(elements(filled, "polygon", "stroke=\"none\""), "fill"),
              (Texts{"#000002", "#000003", "#000001"}));

    // Stacked layers add up: the second series stands on the first and reaches 1 + 2 = 3, which is
    // also the scale. The outer layer must be painted first, or it would hide the inner one.
    const std::string stacked =
        svg_of(page_of(R"({"axes":["a","b","c"],"series":[[1,1,1],[2,2,2]],"variant":"stacked"})"));
    EXPECT_EQ(column(elements(stacked, "g", "data-idx"), "data-idx"), (Texts{"1", "0"}));
    EXPECT_EQ(texts(elements(stacked, "text", "fill=\"#6b7280\"")), (Texts{"0.60", "1.20", "1.80", "2.40", "3"}));
    // The outer layer reaches the outer ring: axis 0 at cy - radius.
    EXPECT_EQ(elements(stacked, "polygon", "stroke-width=\"1.5\"")[0]["points"].substr(0, 14), "280.00,64.00 4");

    // Zero, negative and absent values draw no bar. The series still gets its group, empty, so its
    // index stays in the page.
    const std::string zeros =
        svg_of(page_of(R"({"axes":["a","b","c"],"series":[[0,0,0],[0,-1]],"variant":"polar_bar"})"));
    EXPECT_NE(zeros.find(R"(<g data-series="0" data-idx="0"></g>)"), std::string::npos);
    EXPECT_EQ(count(zeros, "<path"), 0u);

    // With all values zero the scale stays at 1 and nothing is divided by zero: the six markers
    // fall on the centre.
    const std::string basic = svg_of(page_of(R"({"axes":["a","b","c"],"series":[[0,0,0],[0,0,0]]})"));
    EXPECT_EQ(count(basic, "<circle cx=\"280.00\" cy=\"280.00\""), 6u);
    // One series: no legend, centre moved right; unnamed series: no entries.
    const std::string one = svg_of(page_of(R"({"axes":["a","b","c"],"series":[[1,2,3]],"series_names":["s"]})"));
    EXPECT_EQ(count(one, "data-legend"), 0u);
    EXPECT_EQ(elements(one, "line")[0]["x1"], "340.00");
    EXPECT_EQ(count(svg_of(page_of(R"({"axes":["a","b","c"],"series":[[1],[2]]})")), "data-legend"), 0u);
}

// A band takes its series in pairs, the low one and then the high one. The pair makes one group,
// named after the low series without its "low" ending.
TEST(RadarBand, WorkedExampleAndNames) {
    const std::string svg = svg_of(
        page_of(R"({"axes":["a","b","c"],"series":[[1,1,1],[3,3,3]],"series_names":["A low","A high"],)"
                R"("variant":"band"})"));
    const auto groups = elements(svg, "g", "data-lbl");
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ((Texts{groups[0]["data-series"], groups[0]["data-idx"], groups[0]["data-lbl"]}), (Texts{"0", "0", "A"}));
    // The largest value is 3, so the high edge has radius 216 and the low edge 72. The path goes
    // along the high edge from the first axis to the last, then back along the low edge in
    // reverse, and returns to its start.
    EXPECT_EQ(elements(svg, "path")[0]["d"],
              "M 280.00,64.00 L 467.06,388.00 L 92.94,388.00 L 217.65,316.00 L 342.35,316.00 L 280.00,208.00 "
              "L 280.00,64.00 Z");
    // The dashed line is the mean of the two edges: (1 + 3) / 2 = 2, at radius 216 x 2 / 3 = 144,
    // so its top is at 280 - 144 = 136.
    EXPECT_EQ(elements(svg, "polygon", "stroke-dasharray=\"5,3\"")[0]["points"],
              "280.00,136.00 404.71,352.00 155.29,352.00");
    EXPECT_EQ(count(svg, "r=\"3\" fill=\"#636efa\" stroke=\"#fff\""), 3u);
    // The legend counts bands, not series: two series make one band and need no legend.
    EXPECT_EQ(count(svg, "data-legend"), 0u);

    // Four series make two bands. The names of the high series, "x" and "y", appear nowhere in the
    // legend. One series alone, as in the last request here, has no partner and draws nothing.
    const std::string two = svg_of(page_of(
        R"({"title":"t","axes":["a","b","c"],"series":[[1],[2],[3],[4]],"series_names":["A_low","x","Forecast low","y"],)"
        R"("variant":"band"})"));
    const auto legend = elements(two, "rect", "height=\"12\"");
    EXPECT_EQ(column(legend, "x"), (Texts{"570", "570"}));
    EXPECT_EQ(column(legend, "y"), (Texts{"258", "282"}));
    EXPECT_EQ(texts(elements(two, "text", "font-size=\"10\" fill=\"#374151\"")), (Texts{"A", "Forecast"}));
    EXPECT_EQ(page_of(R"({"axes":["a","b","c"],"series":[[1,2,3]],"variant":"band"})"), "");

    // Space at the end, a no-break space included, goes first, and then the endings are tried in a
    // fixed order. "A low_low" loses "_low" and then " low", but "A_low_low low" loses only "
    // low", as "_low" has already had its turn. "A  low" keeps one of its two spaces, since
    // nothing is trimmed afterwards. Capitals count: "Low" is an ending and "LOW" is not.
    for (const auto& [name, want] : std::vector<std::pair<std::string, std::string>>{
             {"A low", "A"}, {"Forecast low", "Forecast"}, {"A_low", "A"}, {"ALow", "A"}, {"A low ", "A"},
             {"A low_low", "A"}, {"A LOW", "A LOW"}, {"A  low", "A "}, {"_low", ""}, {"A low\u00a0", "A"},
             {"A_low_low low", "A_low_low"}}) {
        EXPECT_EQ(radar::band::band_name(name), want) << name;
    }
}

TEST(RadarPetal, GeometryRingsAndOrder) {
    struct Case {
        std::string request;
        std::string centre;  // the first ring's "cx cy"
        Texts ring_labels;
    };
    // The rings go up in round steps until they cover the largest value, so their number varies:
    // 87 needs nine rings of 10, up to 90, and 5 takes ten rings of 0.5. The centre stays at half
    // the width, 350, and a title lowers it by 34, from 255 to 289.
    for (const Case& c : std::vector<Case>{
             {R"({"title":"t","axes":["a","b","c"],"series":[[1,0.5,0.2]]})", "350.00 289.00",
              {"0.10", "0.20", "0.30", "0.40", "0.50", "0.60", "0.70", "0.80", "0.90", "1"}},
             {R"({"axes":["a","b","c"],"series":[[100,1,1]]})", "350.00 255.00",
              {"10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}},
             {R"({"axes":["a","b","c"],"series":[[87,1,1]]})", "350.00 255.00",
              {"10", "20", "30", "40", "50", "60", "70", "80", "90"}},
             {R"({"axes":["a","b","c"],"series":[[5,1,1]]})", "350.00 255.00",
              {"0.50", "1", "1.50", "2", "2.50", "3", "3.50", "4", "4.50", "5"}}}) {
        // Drops the closing brace of the request and adds the variant before closing it again.
        const std::string page = page_of(c.request.substr(0, c.request.size() - 1) + R"(,"variant":"petal"})");
        const auto rings = elements(page, "circle", "stroke-dasharray");
        ASSERT_FALSE(rings.empty()) << c.request;
        EXPECT_EQ(rings[0]["cx"] + " " + rings[0]["cy"], c.centre) << c.request;
        EXPECT_EQ(texts(elements(page, "text", "font-size=\"8.5\"")), c.ring_labels) << c.request;
    }
    const std::string titled = page_of(R"({"title":"t","axes":["a","b","c"],"series":[[1]],"variant":"petal"})");
    EXPECT_EQ(elements(titled, "circle", "stroke-dasharray").back()["r"], "155.00");
    EXPECT_EQ(elements(titled, "circle", "r=\"17.00\"")[0]["cy"], "100.00");  // 289 - 189

    // The second series has the larger total: drawn first, keeping its
    // data-idx and hover slots; side offsets stay by input position.
    const std::string page = page_of(
        R"({"axes":["a","b","c"],"series":[[1,1,1],[2,-3,9]],"series_names":["small","stra\u00dfe"],)"
        R"("variant":"petal","palette":[1193046,6636321]})");
    const auto petals = elements(page, "path", "data-idx");
    // The index is series x axes + axis, so the second series holds 3 to 5 whatever the painting
    // order.
    EXPECT_EQ(column(petals, "data-idx"), (Texts{"3", "4", "5", "0", "1", "2"}));
    // Values are listed in painting order, and -3 is shown as 0.00.
    EXPECT_EQ(texts(elements(page, "text", "font-size=\"10.5\"")),
              (Texts{"2.00", "0.00", "9.00", "1.00", "1.00", "1.00"}));
    // Tooltips are titled by axis and carry the series name as it was given, while the heading in
    // the picture is in capitals, where the sharp s becomes SS.
    EXPECT_NE(page.find(R"({"title":"b","kv":[["straße","0.00"]]})"), std::string::npos);
    EXPECT_NE(page.find(R"({"title":"a","kv":[["small","1.00"]]})"), std::string::npos);
    EXPECT_EQ(texts(elements(page, "text", "letter-spacing=\"0.3\"")), (Texts{"SMALL", "STRASSE"}));
    EXPECT_EQ(column(elements(page, "circle", "r=\"6\""), "cx"), (Texts{"208.00", "418.00"}));
    EXPECT_EQ(count(page, "stroke=\"#ffffff\" stroke-width=\"1.6\""), 6u);
    // The values and the rings' values stand on halos of the card, over
    // every petal: the petals are see-through.
    EXPECT_EQ(column(elements(page, "text", "font-size=\"10.5\""), "paint-order"), Texts(6, "stroke"));
    // The largest value is 9, so there are nine rings one unit apart, each with its label.
    EXPECT_EQ(column(elements(page, "text", "font-size=\"8.5\""), "paint-order"), Texts(9, "stroke"));
    EXPECT_GT(page.find(R"(font-size="8.5")"), page.rfind("<path data-idx"));
    // Anchors: up "middle", right "start", left "end".
    EXPECT_EQ(column(elements(page, "text", "font-size=\"10.5\""), "text-anchor"),
              (Texts{"middle", "start", "end", "middle", "start", "end"}));
    // A zero value: the tip on the centre.
    EXPECT_EQ(elements(page, "circle", "r=\"4.2\"")[1]["cx"], "350.00");

    // The table fits (axes - 1) / 2 rounded down: 7 axes give 3 hollow circles and 10 give 4. The
    // spec goes straight to the petal renderer.
    for (const auto& [axes, hollow] : std::vector<std::pair<std::size_t, std::size_t>>{{3, 1}, {4, 1}, {5, 2},
                                                                                       {6, 2}, {7, 3}, {10, 4}}) {
        radar::RadarSpec s;
        s.axes = Texts(axes, "x");
        s.series = {{"s", {1}}};
        s.variant = Code::Petal;
        const std::string p = radar::petal::render(s);
        EXPECT_EQ(count(p, "r=\"17.00\" fill=\"none\""), hollow) << axes;
        EXPECT_EQ(count(p, "PROYECCIONES"), 1u);
    }
    std::string hex;
    // Each channel becomes two lowercase hex digits, with no leading hash: 18 is 12, 171 is ab and
    // 205 is cd.
    radar::petal::push_hex3(hex, 18, 171, 205);
    EXPECT_EQ(hex, "12abcd");
}

TEST(RadarPetal, TipsReachTheRingsThatNameTheirValues) {
    // The rings of a largest value of 87 name 10 to 90: a petal of 87 stops
    // short of the outer ring, at 87/90 of it, and one of 45 halfway; each
    // petal reached as far as if the outer ring named 87.
    const std::string page = page_of(R"({"axes":["a","b","c"],"series":[[87,45,1]],"variant":"petal"})");
    const auto rings = elements(page, "circle", "stroke-dasharray");
    ASSERT_EQ(rings.size(), 9u);
    const double outer = std::stod(rings.back()["r"]);
    const double cx = std::stod(rings[0]["cx"]), cy = std::stod(rings[0]["cy"]);
    const auto tips = elements(page, "circle", "r=\"4.2\"");
    ASSERT_EQ(tips.size(), 3u);
    // Measures how far a tip is from the centre, whatever the direction of its axis, so one
    // formula serves all three petals.
    const auto from_centre = [&](const tarn_test::Element& tip) {
        return std::hypot(std::stod(tip["cx"]) - cx, std::stod(tip["cy"]) - cy);
    };
    // Coordinates are printed with two decimals, so a distance worked out from them can be off by
    // about a hundredth. The tolerance allows for that and still tells 87/90 from the full radius.
    EXPECT_NEAR(from_centre(tips[0]), outer * 87 / 90, 0.02);
    EXPECT_NEAR(from_centre(tips[1]), outer * 45 / 90, 0.02);
}

// The cap counts axes x series, even when the series hold no values. 1001 x 1000 = 1001000 is
// refused with a notice on stderr and an empty page, and taking one axis away gives exactly
// 1000000, which is still drawn.
TEST(RadarLimits, CornerCapAndHugeValues) {
    radar::RadarSpec s;
    s.axes = Texts(1001, "a");
    s.series.assign(1000, {"s", {}});
    testing::internal::CaptureStderr();
    EXPECT_EQ(radar::render_radar_html(s), "");
    const std::string notice = testing::internal::GetCapturedStderr();
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the wording free.
    EXPECT_EQ(notice.rfind("tarnwick: ", 0), 0u);
    s.axes.pop_back();
    EXPECT_FALSE(radar::render_radar_html(s).empty());

    // Two values of 1e308 add up to more than a double can hold, so stacks and totals become
    // infinite. The page must still be drawn, and the markup in a series name must come out
    // escaped.
    for (const std::string variant : {"basic", "stacked", "polar_bar", "band", "petal"}) {
        const std::string page = page_of(R"({"axes":["a","b","c"],"series":[[1e308,1e308,1e308],[1e308,-1e308]],)"
                                         R"("series_names":["<b>","'q'"],"variant":")" +
                                         variant + "\"}");
        EXPECT_FALSE(page.empty()) << variant;
        EXPECT_EQ(page.find("<b>"), std::string::npos) << variant;
    }
}

TEST(RadarPolygons, ValuesFarBelowAUnitFillTheWeb) {
    // Values near 1e-9 would all sit at the centre of a web whose outer ring
    // is at least 1: the ring takes their own top, and the polygons stand as
    // the same values a billion times larger; the rings' values read apart.
    const std::string large = R"("axes":["a","b","c","d"],"series":[[40,80,60,20],[30,50,90,70]],"series_names":["s","t"]})";
    const std::string small =
        R"("axes":["a","b","c","d"],"series":[[40e-9,80e-9,60e-9,20e-9],[30e-9,50e-9,90e-9,70e-9]],"series_names":["s","t"]})";
    for (const char* variant : {"basic", "filled", "lines", "markers", "stacked", "band"}) {
        // The head opens the object and the shared strings close it, so both requests differ only
        // in the size of their values.
        const std::string head = std::string(R"({"variant":")") + variant + "\",";
        const std::string page = page_of(head + small);
        // An empty result means that the shapes agree. The number labels of the two pages differ
        // by design.
        EXPECT_EQ(tarn_test::marks_differ(svg_of(page), svg_of(page_of(head + large))), "") << variant;
        const std::string svg = svg_of(page);
        // With two decimals a ring value such as 1.8e-8 would read 0.00, so none of the labels may
        // look like that.
        EXPECT_EQ(svg.find(">0.00<"), std::string::npos) << variant;
    }
    // The petals: the same lengths as the values a billion times larger, and
    // the values and rings read as themselves, in the page and its tooltips.
    const std::string petal_small = page_of(R"({"variant":"petal",)" + small);
    EXPECT_EQ(tarn_test::marks_differ(svg_of(petal_small), svg_of(page_of(R"({"variant":"petal",)" + large))), "");
    EXPECT_EQ(svg_of(petal_small).find(">0.00<"), std::string::npos);
    const Texts values = texts(elements(petal_small, "text", "font-size=\"10.5\""));
    // The largest value, 90e-9, is written with an exponent. The outermost ring and the tooltip,
    // which lies outside the svg, must give it in the same form.
    EXPECT_NE(std::find(values.begin(), values.end(), "9.00e-8"), values.end());
    EXPECT_EQ(texts(elements(petal_small, "text", "font-size=\"8.5\"")).back(), "9.00e-8");
    EXPECT_NE(petal_small.find(R"(["t","9.00e-8"])"), std::string::npos);
    // Whole values keep their whole rings.
    EXPECT_NE(svg_of(page_of(R"({"axes":["a","b","c"],"series":[[1,2,5]],"series_names":["s"]})")).find(">5<"),
              std::string::npos);
}

}  // namespace
