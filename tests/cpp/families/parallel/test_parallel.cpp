// The parallel-coordinates family: request reading, the shared frame and mark
// writers, the five inline variants, the arc, ribbon and deluxe pictures and
// the lineage and chronicle layouts, on small requests and the demo requests.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "services/plot/chart_input/parse.h"
#include "services/plot/statistical/parallel/arc.h"
#include "services/plot/statistical/parallel/build.h"
#include "services/plot/statistical/parallel/chronicle.h"
#include "services/plot/statistical/parallel/common.h"
#include "services/plot/statistical/parallel/deluxe.h"
#include "services/plot/statistical/parallel/inline_variants.h"
#include "services/plot/statistical/parallel/lineage.h"
#include "services/plot/statistical/parallel/ribbon.h"
#include "support/page_probe.h"

namespace parallel = tarn::parallel;
namespace common = tarn::parallel::common;
using Code = parallel::ParallelVariant::Code;
using tarn_test::column;
using tarn_test::count;
using tarn_test::elements;
using tarn_test::texts;
using Texts = std::vector<std::string>;

namespace {

// Stands for a missing value in the specs that are built by hand.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Reads a request the way the program does, so a test covers the parser and the defaults of
// fill_spec together with the drawing.
parallel::ParallelSpec spec_of(std::string_view request) {
    auto [args, title, opts] = tarn::chart_input::parse_all(request);
    return parallel::fill_spec(std::move(args), std::move(title), opts);
}

// Goes from request text to finished page; render_parallel_html chooses the drawing from the
// variant and the theme of the spec.
std::string page_of(std::string_view request) { return parallel::render_parallel_html(spec_of(request)); }

// The SVG of a page: from "<svg" to "</svg>".
std::string svg_of(const std::string& page) {
    // Counting within the picture keeps matches in the page's script and hover records out of the
    // totals. The closing tag itself is left off, and a page without a picture, such as the empty
    // text, gives "".
    const std::size_t from = page.find("<svg");
    const std::size_t to = page.find("</svg>");
    return from == std::string::npos ? "" : page.substr(from, to - from);
}

// The three-row request of the demo page.
constexpr std::string_view CARS =
    R"({"axes":["Speed","Power","Range","Cost"],"series":[[80,65,70,40],[60,80,55,60],[40,70,90,75]],)"
    R"("series_names":["A","B","C"])";

// CARS is left without its closing brace so that a test can add members. The extra text must
// therefore begin with a comma, and the brace is added here.
std::string cars(std::string_view extra = "") { return std::string(CARS) + std::string(extra) + "}"; }

// Nine movements over twelve decades. The palette holds colours as decimal numbers: 14037868 is
// 0xd6336c, which the tests look for as "#d6336c". The zeros matter too, since they bound each
// movement's build-up before its peak.
constexpr std::string_view LINEAGE =
    R"({"axes":["1880","1890","1900","1910","1920","1930","1940","1950","1960","1970","1980","1990"],)"
    R"("series_names":["Art Nouveau","Arts and Crafts","Constructivism","Art Deco","Bauhaus","Surrealism",)"
    R"("International Style","Pop Art","Psychedelic Art"],)"
    R"("series":[[8.2,55.0,23.5,10.0,4.3,0,0,0,0,0,0,0],[12.0,30.0,42.0,20.0,6.5,0,0,0,0,0,0,0],)"
    R"([3.5,15.0,40.0,88.0,35.0,9.0,0,0,0,0,0,0],[0,0,6.0,18.0,35.0,22.0,8.0,0,0,0,0,0],)"
    R"([0,0,4.0,20.0,45.0,72.0,30.0,10.0,2.0,0,0,0],[0,0,0,0,5.0,14.0,30.0,18.0,6.0,1.5,0,0],)"
    R"([0,0,0,3.0,12.0,38.0,70.0,95.0,60.0,28.0,9.0,2.0],[0,0,0,0,0,0,7.0,20.0,38.0,24.0,9.0,3.0],)"
    R"([0,0,0,0,0,0,0,8.0,26.0,50.0,21.0,6.0]],)"
    R"("palette":[14037868,1867478,3650125,16097024,7358696,829048,15227148,11419337,1087661],)"
    R"("variant":"lineage","height":680})";

// Fifteen categories over ten years, each value being a number of items. They add up to 128, the
// number of lines the chronicle draws for this request.
constexpr std::string_view CHRONICLE =
    R"({"axes":["2000","2001","2002","2003","2004","2005","2006","2007","2008","2009"],)"
    R"("series_names":["Paradigm","Society","Finance","Politics","Ecology","Technology","Media","Web",)"
    R"("Industrial Design","Architecture","Art","Fashion","Personae","Brands","Tragedy"],)"
    R"("series":[[2,4,1,2,0,1,0,0,1,0],[0,4,0,2,2,0,1,0,2,1],[0,1,0,3,0,0,1,0,2,0],[2,3,0,1,1,2,1,0,0,0],)"
    R"([0,0,0,2,0,1,1,1,0,0],[4,2,0,0,1,2,1,0,1,3],[0,4,0,2,0,1,0,0,2,0],[0,0,0,0,0,3,1,1,1,1],)"
    R"([0,3,0,3,1,1,1,0,1,1],[0,2,3,1,3,2,1,0,1,2],[0,1,2,1,1,1,0,0,0,1],[0,0,0,0,1,0,1,1,0,1],)"
    R"([0,0,0,0,0,2,1,0,1,2],[0,2,0,2,0,0,0,0,0,1],[0,1,0,0,0,1,1,0,1,1]],)"
    R"("palette":[14037868,1867478,3650125,16097024,7358696,829048,15227148,11419337,1087661,4804695,)"
    R"(7649302,15744574,4350955,16429061,1226886],"variant":"chronicle","height":640})";

// Every fragment appears in the text, each after the one before it.
void expect_in_order(const std::string& text, const Texts& fragments) {
    // The search resumes after the end of the last match, so fragments can't overlap and a
    // repeated fragment needs a second occurrence. A failed ASSERT leaves only this helper; the
    // calling test goes on.
    std::size_t at = 0;
    for (const std::string& f : fragments) {
        const std::size_t found = text.find(f, at);
        ASSERT_NE(found, std::string::npos) << "missing after " << at << ": " << f;
        at = found + f.size();
    }
}

TEST(ParallelRequest, NamesSizesVariantsAndThemes) {
    // With no axes and an empty list of names, both are generated: the axes from the length of the
    // rows, the series names from the number of rows.
    const parallel::ParallelSpec generated = spec_of(R"({"series":[[1,2,3],[3,2,1]],"series_names":[]})");
    EXPECT_EQ(generated.axes, (Texts{"Axis 1", "Axis 2", "Axis 3"}));
    EXPECT_EQ(generated.series_names, (Texts{"Series 1", "Series 2"}));
    EXPECT_EQ(generated.width, 1000);
    EXPECT_EQ(generated.height, 500);
    EXPECT_EQ(generated.highlight_index, -1);
    EXPECT_EQ(generated.variant, Code::Basic);
    // One row without values gives no axis to name, so the list stays empty.
    EXPECT_TRUE(spec_of(R"({"series":[[]]})").axes.empty());

    // Variant words are case-sensitive once a language prefix is off, so "Smooth" is not "smooth".
    // Unknown words and the empty rest of "fr_" give Basic.
    for (const auto& [word, code] : std::vector<std::pair<std::string, Code>>{
             {"fr_smooth", Code::Smooth}, {"Smooth", Code::Basic}, {"wave", Code::Basic}, {"lines", Code::Basic},
             {"groups", Code::Categorical}, {"spotlight", Code::Highlight}, {"alpha", Code::Density},
             {"en-colored_bezier", Code::Arc}, {"filled_bezier", Code::Ribbon}, {"genealogy", Code::Lineage},
             {"decade_in_review", Code::Chronicle}, {"fr_", Code::Basic}}) {
        EXPECT_EQ(spec_of(R"({"variant":")" + word + "\"}").variant, code) << word;
    }
    // The deluxe theme draws the deluxe page whatever the variant; other
    // themes keep the variant's drawing.
    for (const std::string theme : {"dark", "en_dark", "deluxe", "retro", "premium"}) {
        // The fill "#080d1a" is the deluxe card, and "rbng0" is the first gradient id of the
        // ribbon drawing. Together they tell which of the two drew the page, though the request
        // asks for a ribbon each time.
        const std::string page = page_of(cars(R"(,"variant":"ribbon","theme":")" + theme + "\""));
        EXPECT_NE(page.find("fill=\"#080d1a\""), std::string::npos) << theme;
        EXPECT_EQ(page.find("rbng0"), std::string::npos) << theme;
    }
    EXPECT_NE(page_of(cars(R"(,"variant":"ribbon","theme":"prism")")).find("rbng0"), std::string::npos);
}

TEST(ParallelFrame, RangesAndGeometry) {
    parallel::ParallelSpec s;
    s.axes = {"a", "b", "c", "d"};
    s.series_names = {"r0", "r1", "r2"};
    // The rows are uneven on purpose: one has a NaN, one stops early, and one runs past the four
    // axes with a 99 that must not count. Had the nameless row of 100s been read, each maximum
    // below would be 100.
    s.series = {{5, 1, NaN}, {5, 3}, {5, 2, 7, 1, 99}, {100, 100, 100, 100}};  // the fourth row has no name
    const auto p = common::prepare(s);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->n_axes, 4u);
    EXPECT_EQ(p->n_rows, 3u);
    EXPECT_EQ(p->mins, (std::vector<double>{5, 1, 7, 1}));
    // A constant axis gets min + 1; an axis without values keeps its infinities.
    EXPECT_EQ(p->maxs, (std::vector<double>{6, 3, 8, 2}));
    // The margins are 50 on the left, 150 on the right and 44 above and below, so 1000 by 500
    // leaves 800 by 412.
    EXPECT_EQ(p->plot_w, 800);
    EXPECT_EQ(p->plot_h, 412);
    // An axis minimum lies on the bottom edge, 44 + 412 = 456, as y grows downwards.
    EXPECT_DOUBLE_EQ(p->y(0, 5), 456.0);
    // axis_x drops the fraction of 50 + 800 / 3 and x keeps it. Axis lines and their labels use
    // the first and marks the second, so the two can differ by less than a pixel.
    EXPECT_EQ(p->axis_x(1), 316);
    EXPECT_NEAR(p->x(1), 316.6667, 1e-3);

    // A frame needs at least two axes and one named row. The axes are set back to two before the
    // names are cleared, so that each check fails for one reason alone.
    s.axes = {"only"};
    EXPECT_FALSE(common::prepare(s));
    s.axes = {"a", "b"};
    s.series_names.clear();
    EXPECT_FALSE(common::prepare(s));

    parallel::ParallelSpec empty_axis;
    empty_axis.axes = {"a", "b", "<&>"};
    empty_axis.series_names = {"x"};
    // The row ends before the third axis, which is left without a value.
    empty_axis.series = {{1, 2}};
    const auto q = common::prepare(empty_axis);
    std::string svg;
    common::axes_grid(svg, empty_axis.axes, *q);
    const auto labels = texts(elements(svg, "text"));
    // Each axis writes its name, its minimum and its maximum. The single value 1 makes a constant
    // axis, hence 1.0 and 2.0; the third axis shows the infinities it started from, and its name
    // is escaped.
    EXPECT_EQ(labels, (Texts{"a", "1.0", "2.0", "b", "2.0", "3.0", "&lt;&amp;&gt;", "inf", "-inf"}));
    // Axis lines at x 50, 450, 850 and the five ticks of the first axis.
    const auto lines = elements(svg, "line");
    // Each axis writes six lines, its own and five ticks, so the next axis starts six places on.
    EXPECT_EQ(column(lines, "x1")[0], "50");
    EXPECT_EQ(column(lines, "x1")[6], "450");
    EXPECT_EQ(column(lines, "x1")[12], "850");
    const Texts y1 = column(lines, "y1");
    // The ticks divide the height in quarters, 412 / 4 = 103 apart, from the bottom up.
    EXPECT_EQ((Texts(y1.begin() + 1, y1.begin() + 6)), (Texts{"456", "353", "250", "147", "44"}));

    parallel::ParallelSpec seven;
    seven.axes = Texts(7, "x");
    seven.series_names = {"r"};
    seven.series = {{1, 2, 3, 4, 5, 6, 7}};
    const auto p7 = common::prepare(seven);
    std::vector<std::int32_t> xs;
    for (std::size_t k = 0; k < 7; ++k) xs.push_back(p7->axis_x(k));
    // The fraction is dropped from each finished position, not from the step: 50 + 800 * 5 / 6 =
    // 716.67 gives 716. A step cut to 133 would put the last axis at 848 instead of 850.
    EXPECT_EQ(xs, (std::vector<std::int32_t>{50, 183, 316, 450, 583, 716, 850}));
}

TEST(ParallelMarks, PolylineCurveAndDots) {
    parallel::ParallelSpec s;
    s.axes = {"a", "b", "c"};
    s.series_names = {"r0", "r\"1"};
    s.series = {{0, 10, 0}, {10, 0, 10}};
    // The axes stand at x 50, 450 and 850, each with the range 0 to 10, so 0 is drawn at y 456 and
    // 10 at y 44.
    const auto p = *common::prepare(s);
    std::string svg;
    common::write_curve(svg, p, s.series[0], "636efa", 0, 4.0, 0.12, "r0");
    // Each control point lies a sixth of the way along the chord between a point's two neighbours,
    // as in a Catmull-Rom spline, and an end point stands in for its missing neighbour. The first
    // handle is 50 + (450 - 50) / 6 = 116.67, the second 450 - (850 - 50) / 6 = 316.67.
    EXPECT_EQ(svg,
              R"(<path data-idx="0" data-series="0" data-lbl="r0" fill="none" stroke="#636efa" stroke-width="4.00" )"
              R"(stroke-opacity="0.12" stroke-linejoin="round" d="M 50.00 456.00 C 116.67 387.33, 316.67 44.00, )"
              R"(450.00 44.00 C 583.33 44.00, 783.33 387.33, 850.00 456.00"/>)");
    // The writers append to the text they are given, so it is emptied between two exact
    // comparisons. write_polyline takes its colour as a number where write_curve takes six hex
    // digits.
    svg.clear();
    common::write_polyline(svg, p, s.series[1], 0xef553b, 1, 1.8, 0.7, s.series_names[1]);
    EXPECT_EQ(svg,
              R"(<polyline data-idx="1" data-series="1" data-lbl="r&quot;1" fill="none" stroke="#ef553b" )"
              R"(stroke-width="1.80" stroke-opacity="0.70" stroke-linejoin="round" )"
              R"(points="50.00,44.00 450.00,456.00 850.00,44.00"/>)");

    // One value: one point, no curve, one dot; no values: an empty list; a
    // NaN value at y 0.00; values past the axes ignored.
    const std::vector<std::pair<std::vector<double>, Texts>> rows = {
        {{5}, {"1", "0", "1"}}, {{}, {"1", "0", "0"}}, {{NaN, 1, 2, 3, 4}, {"1", "1", "3"}}};
    // The wanted figures are the numbers of polylines, curves and dots, in that order.
    for (const auto& [values, want] : rows) {
        std::string line, curve, dots;
        common::write_polyline(line, p, values, 0, 0, 1, 1, "");
        common::write_curve(curve, p, values, "000000", 0, 1, 1, "");
        common::write_dots(dots, p, values, 0, 0, 3, 0.85);
        EXPECT_EQ((Texts{std::to_string(count(line, "<polyline")), std::to_string(count(curve, "<path")),
                         std::to_string(count(dots, "<circle"))}),
                  want);
    }
    std::string nan_line;
    common::write_polyline(nan_line, p, std::vector<double>{NaN, 0}, 0, 0, 1, 1, "");
    // The coordinate must still be a number, as an SVG reader stops at the word "nan" in a points
    // list.
    EXPECT_NE(nan_line.find("points=\"50.00,0.00 "), std::string::npos);

    parallel::ParallelSpec five;
    five.axes = Texts(5, "x");
    five.series_names = {"a", "b", "c"};
    five.series = {{1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}, {1, 1, 2, 2, 3}};
    std::string dots;
    common::write_dots(dots, *common::prepare(five), five.series[2], 0x123456, 2, 3, 0.85);
    const auto circles = elements(dots, "circle");
    // The index of a dot is row * axes + axis, here 2 * 5 = 10 onwards, so it is unique across the
    // rows of a picture.
    EXPECT_EQ(column(circles, "data-idx"), (Texts{"10", "11", "12", "13", "14"}));
    EXPECT_EQ(column(circles, "data-series"), Texts(5, "2"));
    EXPECT_EQ(circles[0]["r"], "3.00");
    EXPECT_EQ(circles[0]["fill-opacity"], "0.85");
}

TEST(ParallelInline, BasicPageFromSeriesAlone) {
    const std::string page = page_of(R"({"series":[[1,2,3],[3,2,1]]})");
    const std::string svg = svg_of(page);
    // Each row is drawn twice, as a wide faint line and as the line itself; the next check counts
    // the wide ones.
    EXPECT_EQ(count(svg, "<polyline"), 4u);
    EXPECT_EQ(count(svg, "stroke-width=\"4.00\" stroke-opacity=\"0.12\""), 2u);
    EXPECT_EQ(count(svg, "<circle"), 6u);
    const auto legend = elements(svg, "rect", "height=\"12\"");
    // The legend starts 14 to the right of the last axis at 850, and its entries are 20 apart.
    EXPECT_EQ(column(legend, "x"), (Texts{"864", "864"}));
    EXPECT_EQ(column(legend, "y"), (Texts{"48", "68"}));
    // This page hands its script an empty list of hover records.
    EXPECT_NE(page.find("var data=[]"), std::string::npos);
    // Every renderer gives the empty text without two axes or a row; so
    // does an unreadable request.
    for (const std::string body : {"", R"("series":[[1]])", R"("axes":["a","b"])", R"("axes":["a"],"series":[[1,2]])",
                                   R"("series":[[1,2]],"series_names":["x"],"axes":["a","b"],"width":"w")"}) {
        for (const std::string variant : {"basic", "smooth", "arc", "ribbon", "lineage", "chronicle"}) {
            // The comma is written only after a body with members, so the first case stays valid
            // JSON and fails for its missing rows, not for its syntax.
            const std::string request = "{" + body + (body.empty() ? "" : ",") + R"("variant":")" + variant + "\"}";
            EXPECT_EQ(page_of(request), "") << request;
        }
        // The dark theme takes the deluxe page instead of the variant's drawing, so its refusal is
        // checked apart.
        EXPECT_EQ(page_of("{" + body + (body.empty() ? "" : ",") + R"("theme":"dark"})"), "") << body;
    }
}

TEST(ParallelInline, CategoricalAndHighlightRules) {
    // Left open after its last comma, so that each case below adds its own variant and categories.
    const std::string two_rows = R"({"axes":["a","b"],"series":[[1,2],[2,1]],"series_names":["x","y"],)";
    const std::string grouped = svg_of(page_of(two_rows + R"("variant":"categorical","category_indices":[0,2]})"));
    // Categories choose the colours: the second row is in category 2 and takes the third colour,
    // not the second. The legend runs from group 0 to the largest category, so it lists group 1
    // although no row is in it.
    EXPECT_EQ(column(elements(grouped, "polyline", "stroke-width=\"1.60\""), "stroke"),
              (Texts{"#636efa", "#00cc96"}));
    EXPECT_EQ(texts(elements(grouped, "text", "fill=\"#374151\"")), (Texts{"group 0", "group 1", "group 2"}));

    const std::string ungrouped = svg_of(page_of(two_rows + R"("variant":"categorical","category_indices":[0,2,1]})"));
    // Three categories for two rows do not match up, so the list is set aside: rows are coloured
    // by position and the legend shows their names.
    EXPECT_EQ(column(elements(ungrouped, "polyline", "stroke-width=\"1.60\""), "stroke"),
              (Texts{"#636efa", "#ef553b"}));
    EXPECT_EQ(texts(elements(ungrouped, "text", "fill=\"#374151\"")), (Texts{"x", "y"}));

    const std::string negative = svg_of(page_of(two_rows + R"("variant":"categorical","category_indices":[-3,-1]})"));
    // Negative categories still leave one group in the legend.
    EXPECT_EQ(texts(elements(negative, "text", "fill=\"#374151\"")), (Texts{"group 0"}));
    // A huge category number lists at most a thousand groups.
    const std::string huge =
        svg_of(page_of(two_rows + R"("variant":"categorical","category_indices":[2147483647,0]})"));
    // 2147483647 is the largest 32-bit signed number, so the group count, one more than it, would
    // not fit that type either. The cap also keeps the legend from growing with a number taken
    // from the request.
    EXPECT_EQ(count(huge, "data-legend="), static_cast<std::size_t>(parallel::inline_variants::MAX_LEGEND_GROUPS));

    const std::string three = R"({"axes":["a","b"],"series":[[1,2],[2,1],[3,3]],"series_names":["x","y","z"],)"
                              R"("variant":"highlight",)";
    const std::string lit = svg_of(page_of(three + R"("highlight_index":1})"));
    const auto lines = elements(lit, "polyline");
    // The lit row stays in its place among the others and is drawn twice, a wide line under a
    // narrow one, so four lines stand for three rows. Only its two points get dots.
    EXPECT_EQ(column(lines, "stroke"), (Texts{"#cbd5e1", "#ef553b", "#ef553b", "#cbd5e1"}));
    EXPECT_EQ(column(lines, "stroke-width"), (Texts{"1.00", "6.00", "2.40", "1.00"}));
    EXPECT_EQ(lines[0]["stroke-opacity"], "0.35");
    EXPECT_EQ(count(lit, "<circle"), 2u);
    const std::string none_lit = svg_of(page_of(three + R"("highlight_index":7})"));
    // An index past the last row lights none; all three rows stay grey.
    EXPECT_EQ(column(elements(none_lit, "polyline"), "stroke"), Texts(3, "#cbd5e1"));
    const std::string first_lit = svg_of(page_of(three + R"("highlight_index":-5})"));
    // A negative index counts as the first row.
    EXPECT_EQ(column(elements(first_lit, "polyline"), "stroke")[0], "#636efa");
}

TEST(ParallelInline, LegendCutsAndPalette) {
    const std::string page = svg_of(page_of(
        R"({"axes":["a","b"],"series":[[1,2],[2,1],[0,0]],"series_names":["abcdefghijklmnopqrstuvwxyz","","c"],)"
        R"("palette":[1193046]})"));
    // The legend cuts a name after 20 characters, here after "t". A row with an empty name gets no
    // entry at all, which the two swatches below confirm.
    EXPECT_EQ(texts(elements(page, "text", "fill=\"#374151\"")), (Texts{"abcdefghijklmnopqrst", "c"}));
    // The marks keep the whole name, once on each of the two lines of the row.
    EXPECT_EQ(count(page, "data-lbl=\"abcdefghijklmnopqrstuvwxyz\""), 2u);
    // The number 1193046 is 0x123456. A palette of one colour serves every row, and no default
    // colour slips in.
    EXPECT_EQ(count(page, "#636efa"), 0u);
    EXPECT_EQ(column(elements(page, "rect", "height=\"12\""), "fill"), (Texts{"#123456", "#123456"}));
    // Eleven rows with the default palette: row 10 takes the first colour again.
    std::string rows = R"({"axes":["a","b"],"series":[)";
    for (int i = 0; i < 11; ++i) rows += std::string(i ? "," : "") + "[1,2]";
    const auto lines = elements(svg_of(page_of(rows + "]}")), "polyline", "stroke-width=\"1.80\"");
    EXPECT_EQ(lines[10]["stroke"], "#636efa");
}

TEST(ParallelArc, WorkedExample) {
    const std::string svg = svg_of(page_of(cars(R"(,"variant":"arc")")));
    const auto axis_lines = elements(svg, "line");
    // Axis lines stand at whole pixels, while the dots below keep the fraction, 316.67 over the
    // line at 316.
    EXPECT_EQ(column(axis_lines, "x1"), (Texts{"50", "316", "583", "850"}));
    EXPECT_EQ(column(elements(svg, "text", "font-size=\"10\" fill=\"#475569\">"), "y")[0], "474");
    // The gradient is laid over the whole plot, from x 50 to 850, in the picture's own units.
    // Measured by each segment's box instead, it would start afresh in each gap between axes and
    // vanish on a flat segment, whose box has no height. The handles are level and a quarter of
    // the axis distance long: 266.67 / 4 = 66.67, so 50 becomes 116.67.
    expect_in_order(svg, {R"(<linearGradient id="arcg0" gradientUnits="userSpaceOnUse" x1="50" y1="0" x2="850" y2="0">)",
                          R"(<stop offset="50%" stop-color="#636efa" stop-opacity="0.7"/>)",
                          R"x(<path data-idx="0" data-series="0" data-lbl="A" fill="none" stroke="url(#arcg0)" )x"
                          R"(stroke-width="2.5" stroke-opacity="0.85" d="M 50.00 44.00 C 116.67 44.00 250.00 456.00 )"
                          R"(316.67 456.00"/>)"});
    const auto dots = elements(svg, "circle", "fill=\"#636efa\"");
    EXPECT_EQ(column(dots, "cx"), (Texts{"50.00", "316.67", "583.33", "850.00"}));
    // Row A holds the largest Speed and the smallest Power and Cost. Its Range of 70 lies between
    // 55 and 90: 456 - 412 * 15 / 35 = 279.43.
    EXPECT_EQ(column(dots, "cy"), (Texts{"44.00", "456.00", "279.43", "456.00"}));
    const auto bars = elements(svg, "rect", "height=\"3\"");
    EXPECT_EQ(column(bars, "x"), Texts(3, "864"));
    EXPECT_EQ(column(bars, "y"), (Texts{"48", "68", "88"}));
    EXPECT_EQ(column(elements(svg, "text", "font-family=\"Arial,sans-serif\" font-size=\"10\""), "y"),
              (Texts{"57", "77", "97"}));
    EXPECT_EQ(count(svg, "data-legend"), 0u);
    // One path for each gap between axes: three rows of three.
    EXPECT_EQ(count(svg, "<path "), 9u);
}

TEST(ParallelRibbon, WorkedExample) {
    const std::string svg = svg_of(page_of(
        R"({"axes":["a","b","c"],"series":[[0,10,5],[10,0,5]],"series_names":["x","y"],"variant":"ribbon"})"));
    const auto bands = elements(svg, "path");
    // Two rows over two gaps; the band is indexed below, so a wrong count must end the test here.
    ASSERT_EQ(bands.size(), 4u);
    // A band is a closed shape: its upper edge runs to the right, then its lower edge runs back.
    // It reaches 12 to either side of the values, so 456 becomes 444 and 468, and 44 becomes 32
    // and 56. The handles are 0.3 of the gap, 120 of 400.
    EXPECT_EQ(bands[0]["d"],
              "M 50.00 444.00 C 170.00 444.00 330.00 32.00 450.00 32.00 L 450.00 56.00 C 330.00 56.00 170.00 468.00 "
              "50.00 468.00 Z");
    EXPECT_EQ(bands[0]["fill"], "url(#rbng0)");
    EXPECT_EQ(column(elements(svg, "line"), "x1"), (Texts{"50", "450", "850"}));
    // Each of the six points is a coloured dot with a smaller white one, counted in the next line.
    EXPECT_EQ(count(svg, "r=\"4.5\""), 6u);
    EXPECT_EQ(count(svg, "r=\"2\" fill=\"#fff\""), 6u);
    EXPECT_EQ(column(elements(svg, "rect", "height=\"7\""), "y"), (Texts{"48", "68"}));
    const auto legend_names = elements(svg, "text", "x=\"880\"");
    EXPECT_EQ(texts(legend_names), (Texts{"x", "y"}));
    EXPECT_EQ(column(legend_names, "y"), (Texts{"55", "75"}));
    // Forty rows make the band half-height 2 (412 / 242 below 2).
    std::string rows = R"({"axes":["a","b"],"variant":"ribbon","series":[)";
    for (int i = 0; i < 40; ++i) rows += std::string(i ? "," : "") + "[0,1]";
    const auto thin = elements(svg_of(page_of(rows + "]}")), "path");
    // The row starts at its axis minimum, y 456, so an upper edge at 454 shows the half-height of
    // 2. Only the first 16 characters are compared, up to the start of the curve.
    EXPECT_EQ(thin[0]["d"].substr(0, 16), "M 50.00 454.00 C");
}

TEST(ParallelDeluxe, DarkPageLayout) {
    const std::string svg = svg_of(page_of(cars(R"(,"theme":"deluxe","title":"T")")));
    // The dark card lies under the title, which is inked light for it in a
    // style the page's background text colours leave alone.
    expect_in_order(svg, {R"(<rect x="0" y="0" width="1000" height="500" fill="#080d1a" rx="4"/>)",
                          R"(fill="#e2e8f0" style="fill:#e2e8f0" class="tw-ttl">T</text>)", "<filter id=\"dlxpf\""});
    EXPECT_EQ(column(elements(svg, "line"), "x1"), (Texts{"50", "316", "583", "850"}));
    const auto polylines = elements(svg, "polyline");
    // Each row is two lines, a wide one first and the thin one over it, so index 1 is the thin
    // line of row 0.
    ASSERT_EQ(polylines.size(), 6u);
    EXPECT_EQ(polylines[0]["stroke-width"], "5");
    EXPECT_EQ(polylines[1]["stroke-opacity"], "0.9");
    // The glow lies once on the group of every row's lines and dots, over
    // the picture's own box, and on none of them.
    const auto groups = elements(svg, "g", "data-tw-marks=\"\"");
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]["filter"], "url(#dlxpf)");
    // The filter region is given in the picture's units, 1000 by 500, so the blur is not cut off
    // at the edge of the marks. Dot 11 is the last of three rows by four axes, and the group
    // closes before the legend, which therefore has no glow.
    expect_in_order(svg, {"<filter id=\"dlxpf\" filterUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"1000\" "
                          "height=\"500\">",
                          "<g data-tw-marks=\"\" filter=\"url(#dlxpf)\"><polyline ", "<circle data-idx=\"11\"",
                          "</g><rect x=\"864\""});
    // The only filter reference is the one on the group, so no line or dot carries its own.
    EXPECT_EQ(count(svg, "filter=\""), 1u);
    // The first 26 characters hold just the first two points of row A.
    EXPECT_EQ(polylines[1]["points"].substr(0, 26), "50.00,44.00 316.67,456.00 ");
    EXPECT_EQ(column(elements(svg, "circle", "data-series=\"0\""), "r"), Texts(4, "3.50"));
    const auto bars = elements(svg, "rect", "height=\"3\"");
    EXPECT_EQ(column(bars, "fill-opacity"), Texts(3, "0.9"));
    EXPECT_EQ(column(elements(svg, "text", "y=\"38\""), "x"), (Texts{"50", "316", "583", "850"}));
}

TEST(ParallelLineage, DemoWorkedExample) {
    const parallel::ParallelSpec spec = spec_of(LINEAGE);
    const std::string page = parallel::lineage::render(spec);
    const std::string svg = svg_of(page);
    // Each movement draws one curve plus ten for every decade of its build-up. The nine build-ups
    // are 1, 2, 3, 2, 3, 2, 4, 2 and 2 decades, 21 in all, so 9 + 210 = 219.
    EXPECT_EQ(count(svg, "<path d=\"M "), 219u);
    const auto grid = elements(svg, "line", "y2=\"636.00\"/>");
    ASSERT_GE(grid.size(), 20u);
    // The decades are 800 / 11 = 72.73 apart, which puts 1970 at 704.55; this line is a tenth of a
    // decade further on. Twenty such steps reach the right edge at 850.
    EXPECT_EQ(grid[0]["x1"], "711.82");
    // Cutting at the first closing group tag leaves out the stems and other lines that come later.
    EXPECT_EQ(count(svg.substr(0, svg.find("</g>")), "<line"), 20u);
    const auto stems = elements(svg, "line", "data-idx");
    // Each stem stands at the decade of its movement's peak. The peaks fall in successive decades
    // from 1890 on, so the stems are evenly spaced.
    EXPECT_EQ(column(stems, "x1"), (Texts{"122.73", "195.45", "268.18", "340.91", "413.64", "486.36", "559.09",
                                          "631.82", "704.55"}));
    // A stem begins lower the higher its peak, by 4.736 for each unit. The largest peak, 95,
    // begins at 588.64, and 55 is 40 units less: 588.64 - 189.44 = 399.20.
    EXPECT_EQ(column(stems, "y1"), (Texts{"399.20", "337.63", "555.49", "304.48", "479.71", "280.80", "588.64",
                                          "318.69", "375.52"}));
    EXPECT_EQ(stems[0]["stroke"], "#d6336c");
    // The curve leaves the top edge at 1880, one decade before the peak, and ends where the stem
    // begins. Each handle has the x of its own end, so the curve is upright at both.
    EXPECT_NE(svg.find("<path d=\"M 50.00 44.00 C 50.00 264.22, 122.73 356.58, 122.73 399.20\"/>"), std::string::npos);
    EXPECT_EQ(column(elements(svg, "circle", "r=\"3.00\""), "cy")[0], "28.00");
    // The dots form two rows, one above the picture's lines and one below them; the last dot is in
    // the lower.
    EXPECT_EQ(column(elements(svg, "circle", "r=\"3.00\""), "cy").back(), "652.00");
    EXPECT_EQ(column(elements(svg, "text", "fill=\"#64748b\""), "y")[0], "18.00");
    const auto names = elements(svg, "text", "rotate(-32");
    EXPECT_EQ(names[0]["x"], "128.73");
    EXPECT_EQ(names[0]["y"], "659");
    // The rotation turns about the name's own starting point, 6 to the right of the stem at
    // 122.73. About any other point the name would also move away from its stem.
    EXPECT_EQ(names[0]["transform"], "rotate(-32 128.73 659)");
    EXPECT_EQ(column(elements(svg, "circle", "r=\"3.5\""), "cy")[0], "656");
    EXPECT_NE(page.find(R"({"title":"Art Nouveau","kv":[["Peak decade","1890"],["Peak activity","55"],)"
                        R"(["Buildup","1 decades"]]})"),
              std::string::npos);
}

TEST(ParallelLineage, MovementFigures) {
    // (values, peak x of the stem, curves, hover rows)
    struct Case {
        std::string values;
        std::string stem_x;
        std::size_t curves;
        std::string rows;
    };
    // The first of equal peaks wins, so [5,9,9] peaks at b. The build-up is counted back from the
    // peak: 1 extends it, 0.5 or NaN ends it, and it is at least 1 unless the peak is on the first
    // axis. A peak below zero is shown as 0, and halves round to the even number, 22.5 to 22 and
    // 23.5 to 24.
    for (const Case& c : std::vector<Case>{
             {"[5,9,9]", "450.00", 11, R"(["Peak decade","b"],["Peak activity","9"],["Buildup","1 decades"])"},
             {"[0.2,3,8]", "850.00", 11, R"(["Peak decade","c"],["Peak activity","8"],["Buildup","1 decades"])"},
             {"[0.5,3,8]", "850.00", 11, R"(["Peak activity","8"],["Buildup","1 decades"])"},
             {"[-5,-1,-3]", "450.00", 11, R"(["Peak decade","b"],["Peak activity","0"],["Buildup","1 decades"])"},
             {"[1,1,8]", "850.00", 21, R"(["Buildup","2 decades"])"},
             {"[1,null,8]", "850.00", 11, R"(["Buildup","1 decades"])"},  // null reads as NaN
             {"[22.5,0,0]", "50.00", 1, R"(["Peak activity","22"])"},
             {"[23.5,0,0]", "50.00", 1, R"(["Peak activity","24"])"},
             {"[]", "50.00", 1, R"(["Peak decade","a"],["Peak activity","0"])"}}) {
        const std::string page = parallel::lineage::render(
            spec_of(R"({"axes":["a","b","c"],"series_names":["m"],"series":[)" + c.values + "]}"));
        const auto stems = elements(page, "line", "data-idx");
        // The stem is read by index next, so an unexpected number of stems must end the test
        // first.
        ASSERT_EQ(stems.size(), 1u) << c.values;
        EXPECT_EQ(stems[0]["x1"], c.stem_x) << c.values;
        EXPECT_EQ(count(page, "<path d=\"M "), c.curves) << c.values;
        EXPECT_NE(page.find(c.rows), std::string::npos) << c.values;
    }
    // A NaN before the peak ends the build-up.
    parallel::ParallelSpec s;
    s.axes = {"a", "b", "c", "d"};
    s.series_names = {"m"};
    s.series = {{1, NaN, 2, 8}};
    // Counting back from the 8, the 2 belongs to the build-up and the NaN stops it before the 1 is
    // reached. One decade gives 10 + 1 curves.
    EXPECT_EQ(count(parallel::lineage::render(s), "<path d=\"M "), 11u);
}

// A name rising across the timeline's row of dots: one of a letter or two
// stands mostly on the dots and takes a halo of the card, in its own hue; a
// longer one stands mostly on the card and is written as it was.
TEST(ParallelLineage, ShortNamesStandOnAHaloOverTheDots) {
    const std::string page = parallel::lineage::render(spec_of(
        R"({"axes":["a","b","c"],"series_names":["A","xy","Art Nouveau"],"series":[[1,5,2],[4,1,0],[0,2,6]]})"));
    const auto names = elements(page, "text", "rotate(-32");
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0].text, "A");
    // With this paint order the outline is drawn before the fill, so the halo lies behind the
    // letters instead of eating into them.
    EXPECT_EQ(names[0]["paint-order"], "stroke");
    EXPECT_EQ(names[0]["stroke"], "#ffffff");
    EXPECT_EQ(names[1]["paint-order"], "stroke");
    EXPECT_EQ(names[2].text, "Art Nouveau");
    EXPECT_FALSE(names[2].has("paint-order"));
}

TEST(ParallelChronicle, DemoWorkedExample) {
    const std::string page = parallel::chronicle::render(spec_of(CHRONICLE));
    const std::string svg = svg_of(page);
    const auto items = elements(svg, "path", "data-idx");
    // One line for each item counted in the request, numbered without gaps from 0 to 127.
    ASSERT_EQ(items.size(), 128u);
    EXPECT_EQ(items.back()["data-idx"], "127");
    // The line starts under its category and ends under its year. The fifteen categories share the
    // width of 800, so the first is at 50 + 53.33 / 2 = 76.67. The year 2000 has 8 items, 8.4
    // apart and centred on 90, so the first ends at 90 - 3.5 * 8.4 = 60.60.
    EXPECT_EQ(items[0]["d"], "M 76.67 74.00 C 76.67 293.24, 60.60 502.04, 60.60 596.00");
    EXPECT_EQ(items[0]["stroke"], "#d6336c");
    EXPECT_TRUE(items[1]["d"].ends_with(", 69.00 596.00")) << items[1]["d"];
    // The third item already belongs to Politics, yet it ends beside the two of Paradigm: items
    // are numbered year by year, and by category within a year.
    EXPECT_TRUE(items[2]["d"].ends_with(", 77.40 596.00")) << items[2]["d"];
    const auto separators = elements(svg, "line");
    // Ten years of 80 each need nine lines between them, from 130 to 770.
    EXPECT_EQ(separators.size(), 9u);
    EXPECT_EQ((Texts{separators[0]["x1"], separators[0]["y1"], separators[0]["y2"], separators[8]["x1"]}),
              (Texts{"130.00", "64.00", "620.00", "770.00"}));
    const auto labels = elements(svg, "text", "fill=\"#334155\"");
    EXPECT_EQ((Texts{labels[0]["x"], labels[0]["y"], labels[1]["x"]}), (Texts{"90.00", "614.00", "170.00"}));
    const auto names = elements(svg, "text", "rotate(-38");
    EXPECT_EQ((Texts{names[0]["x"], names[0]["y"]}), (Texts{"81.67", "66.00"}));
    // Every item has its own hover record, so Paradigm's two items in 2000 give the same record
    // twice.
    EXPECT_EQ(count(page, R"(["Year","2000"],["Category","Paradigm"])"), 2u);
    EXPECT_NE(page.find(R"({"title":"Paradigm","kv":[["Year","2000"],["Category","Paradigm"]]})"), std::string::npos);
}

TEST(ParallelChronicle, CountsAndTheItemCap) {
    // Values 2.9, -3 and NaN count 2, 0 and 0; a short series counts 0 after
    // its end; an all-zero period keeps its label.
    parallel::ParallelSpec s;
    s.axes = {"p", "q", "r"};
    s.series_names = {"a", "b"};
    s.series = {{2.9, -3}, {NaN}};
    const std::string page = parallel::chronicle::render(s);
    // Both lines are items of "a" in "p". The 2.9 is cut to 2, not rounded to 3, and nothing else
    // counts.
    EXPECT_EQ(count(page, "<path data-idx"), 2u);
    EXPECT_EQ(count(page, "r=\"2.6\""), 2u);
    // All three periods are labelled, although "q" and "r" have no items.
    EXPECT_EQ(count(page, "font-size=\"10\" font-weight=\"600\" fill=\"#334155\""), 3u);
    EXPECT_EQ(count(page, "r=\"3\""), 2u);

    // One count of 1e15 would be 10^15 lines: the page draws at most about
    // the cap, each non-zero count at least once.
    s.series = {{1e15, 3}, {0, 1}};
    // Capturing has to start before the render, which writes its notice to the error stream.
    // Reading the captured text ends the capture, so the notice is also kept out of the test's own
    // output.
    testing::internal::CaptureStderr();
    const std::string capped = parallel::chronicle::render(s);
    const std::string notice = testing::internal::GetCapturedStderr();
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // prefix of the notice; the next line checks that it is a single line.
    EXPECT_EQ(notice.rfind("tarnwick: ", 0), 0u);
    EXPECT_EQ(count(notice, "\n"), 1u);
    const std::size_t lines = count(capped, "<path data-idx");
    // floor(1e15 * 100000 / (1e15 + 4)) = 99999, and the counts 3 and 1 once each.
    EXPECT_EQ(lines, parallel::chronicle::MAX_ITEMS + 1);
    // Series "a" has the 99999 lines of its first count and the one line its 3 is reduced to.
    EXPECT_EQ(count(capped, R"({"title":"a","kv":)"), 100000u);
}

}  // namespace

// Slanted names crowd where one reaches past the picture's side or top, or
// where two start closer than a line's height across their slant.
TEST(ParallelNames, SlantedNamesCrowd) {
    struct Case {
        Texts names;
        std::vector<double> xs;
        double y;
        bool crowd;
    };
    const Case cases[] = {
        {{"Art Deco", "Bauhaus"}, {100, 200}, 300, false},
        {{"Art Deco", "Bauhaus"}, {100, 110}, 300, true},   // 10 px apart: 6 px across the slant
        {{"Art Deco", "Bauhaus"}, {100, 100}, 300, true},   // one start
        {{"Art Deco", "Bauhaus"}, {100, 880}, 300, true},   // the second past the right side
        {{Texts::value_type(120, 'n')}, {100}, 300, true},  // past the top
        {{}, {}, 300, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(common::slanted_names_crowd(c.names, c.xs, c.y, -38, 9.5, 900), c.crowd) << c.xs.size();
}

// A key of more series than the picture's height holds stands in columns
// inside it; a name longer than its room is shortened, whole in its tooltip.
TEST(ParallelArc, CrowdedKeyAndLongNames) {
    std::string request = R"({"variant":"arc","width":900,"height":300,"axes":["A","B"],"series":[)";
    std::string names;
    // Thirty rows, the first with a name of 60 letters. In one column 20 apart from y 48 the last
    // entry would stand at 48 + 29 * 20 = 628, far below a picture 300 high.
    for (int i = 0; i < 30; ++i) {
        request += i ? ",[1,2]" : "[1,2]";
        names += i ? ",\"" : "\"";
        names += i == 0 ? std::string(60, 'w') : "s" + std::to_string(i);
        names += '"';
    }
    request += "],\"series_names\":[" + names + "]}";
    const std::string svg = svg_of(page_of(request));
    const auto bars = elements(svg, "rect", "height=\"3\"");
    ASSERT_EQ(bars.size(), 30u);
    for (const auto& bar : bars) {
        // Every entry must stay inside the picture in both directions, 8 or more above its lower
        // edge.
        EXPECT_LE(std::stod(bar["y"]), 292.0);
        EXPECT_LT(std::stod(bar["x"]), 900.0);
    }
    const Texts xs = column(bars, "x");
    // More than one distinct x shows that the key did break into columns.
    EXPECT_GT(std::set<std::string>(xs.begin(), xs.end()).size(), 1u);
    // The entity is the ellipsis that ends the shortened text. The title element directly after it
    // holds the whole name, which browsers show as a tooltip.
    EXPECT_NE(svg.find("&#8230;<title>" + std::string(60, 'w') + "</title>"), std::string::npos);
}

// Range labels of axes too close for them are left to the page to thin, one
// row at a time beside the names (each row its own selector); where they
// stand apart they are written plain and the page fits nothing of them.
TEST(ParallelFrame, CrowdedRangeLabelsAreThinnedByRow) {
    struct Case {
        int axes;
        std::string_view value;
        std::string_view variant;
        std::string_view rows;  // the rows the page fits, "" for none
    };
    // The axes share a width of 800, so 40 of them stand 800 / 39 = 20.5 apart and 200 of them
    // about 4.
    const Case cases[] = {
        {3, "5", "ribbon", ""},
        {40, "5", "ribbon", ""},                                  // "5.0" and "6.0" fit 20 px apart
        {40, "1000000", "ribbon", R"(".tw-rg0;.tw-rg1")"},         // names fit, ranges do not
        {200, "5", "ribbon", R"(".tw-nm;.tw-rg0;.tw-rg1")"},      // neither fits 4 px apart
        {200, "5", "basic", R"(".tw-nm;.tw-rg0;.tw-rg1")"},
        {200, "5", "arc", R"(".tw-nm")"},                         // it writes no range labels
    };
    for (const Case& c : cases) {
        std::string request = R"({"width":1000,"variant":")" + std::string(c.variant) + R"(","axes":[)";
        std::string row;
        for (int k = 0; k < c.axes; ++k) {
            // The names are single letters that start again after "z", so they need as little room
            // as a name can, and in the case of long values only the range labels crowd.
            request += std::string(k ? "," : "") + '"' + static_cast<char>('a' + k % 26) + '"';
            row += std::string(k ? "," : "") + std::string(c.value);
        }
        // The second row repeats the first with a 1 added to the digits of its last value, so 5
        // becomes 51. All axes but the last are therefore constant and show the value and the
        // value plus one, such as "5.0" and "6.0".
        request += R"(],"series":[[)" + row + "],[" + row + "1]],\"series_names\":[\"x\",\"y\"]}";
        const std::string page = page_of(request);
        const std::size_t rows = page.find("data-tw-names=");
        SCOPED_TRACE(std::to_string(c.axes) + " axes of " + std::string(c.value) + ", " + std::string(c.variant));
        if (c.rows.empty()) {
            // Where everything fits, the page must carry neither the attribute nor a class on any
            // range label.
            EXPECT_EQ(rows, std::string::npos);
            EXPECT_EQ(count(page, "tw-rg"), 0u);
            continue;
        }
        ASSERT_NE(rows, std::string::npos);
        // The attribute name with its equals sign is 14 characters long. The wanted text includes
        // both quotes, so a longer or shorter list of rows fails as well.
        EXPECT_EQ(page.substr(rows + 14, c.rows.size()), c.rows);
        const bool ranges = c.rows.find("tw-rg") != std::string_view::npos;
        // Each axis marks one label of either row when the ranges are thinned. The arc drawing has
        // only its names thinned and expects none.
        EXPECT_EQ(count(svg_of(page), "class=\"tw-rg0\""), ranges ? static_cast<std::size_t>(c.axes) : 0u);
        EXPECT_EQ(count(svg_of(page), "class=\"tw-rg1\""), ranges ? static_cast<std::size_t>(c.axes) : 0u);
    }
}
