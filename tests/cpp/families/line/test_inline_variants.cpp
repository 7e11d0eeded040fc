// The marks of the five inline line variants: spline, filled, dashed,
// connected scatter and gapped, on the worked examples.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "families/line/line_probe.h"
#include "services/plot/statistical/line/gapped.h"

using tarn_test::column;
using tarn_test::elements;
using tarn_test::line_page;
using tarn_test::MONTHS;
using tarn_test::SALES;
using Strings = std::vector<std::string>;

namespace {

// Builds requests from shared JSON fragments, renders them and checks the geometry, colours and
// data attributes of the drawn elements. The fragments hold fields without the outer braces;
// request() adds the variant and the braces, and tests append options as text that starts with a
// comma. Expected points are whole pixels, cut rather than rounded, on a scale that includes zero.
// Where a value must really be NaN, the spec is filled first and then changed by hand before
// rendering, since the request text cannot carry one. The gapped tests also call the run splitter
// directly.
const std::string SINGLE = R"("labels":)" + std::string(MONTHS) + R"(,"values":)" + std::string(SALES);
// Two series narrow the plot to 684, so the same values get other x positions here than in the
// single-series fragment.
const std::string TWO_SERIES =
    R"("x_labels":)" + std::string(MONTHS) + R"(,"series":[[12,19,15,22,28,24],[8,14,18,16,22,20]])";
// The plot spans x 56 to 900 and y 42 to 428, and the scale runs from 0 to 28. The value 12 gives
// 428 - 386 * 12 / 28 = 262.57, cut to 262; the second x is 56 + 844 / 5 = 224.8, cut to 224.
const std::string POINTS = "56,262 224,166 393,221 562,124 731,42 900,97";

// The body follows a comma, so it must hold at least one field and must not start or end with a
// comma.
std::string request(const std::string& variant, const std::string& body) {
    return R"({"variant":")" + variant + R"(",)" + body + "}";
}

TEST(LineSpline, WorkedExample) {
    const std::string page = line_page(request("spline", SINGLE));
    const auto paths = elements(page, "path", "data-idx");
    ASSERT_EQ(paths.size(), 1u);
    const std::string d = paths[0]["d"];
    EXPECT_EQ(d.rfind("M 56 262 C", 0), 0u) << d;
    // Six points are joined by five curve segments.
    EXPECT_EQ(tarn_test::count(d, " C "), 5u);
    EXPECT_EQ(d.substr(d.size() - 6), "900 97");
    EXPECT_EQ(paths[0]["stroke"], "#636efa");
    EXPECT_EQ(paths[0]["stroke-width"], "2.00");
    EXPECT_TRUE(elements(page, "circle").empty());
}

TEST(LineSpline, TensionClampsAndZeroGivesStraightSegments) {
    const auto d = [](const std::string& extra) {
        return elements(line_page(request("spline", SINGLE + extra)), "path", "data-idx")[0]["d"];
    };
    // With tension 0 both control points of a segment fall on its end points, so the curves are
    // straight lines.
    EXPECT_EQ(d(R"(,"spline_tension":0)"),
              "M 56 262 C 56 262 224 166 224 166 C 224 166 393 221 393 221 C 393 221 562 124 562 124 "
              "C 562 124 731 42 731 42 C 731 42 900 97 900 97");
    // Tension is held to the range 0 to 1: -1 draws the same path as 0, and 3 the same as 1.
    EXPECT_EQ(d(R"(,"spline_tension":-1)"), d(R"(,"spline_tension":0)"));
    EXPECT_EQ(d(R"(,"spline_tension":3)"), d(R"(,"spline_tension":1)"));
}

TEST(LineSpline, OptionsAndSeriesIgnored) {
    // color_hex 16711680 is 0xff0000 and wins over the palette, whose 255 would give blue. A
    // negative stroke width is written unchanged. The extra series neither draws a line nor
    // narrows the plot.
    const std::string p = line_page(
        request("spline", SINGLE + R"(,"show_points":true,"marker_size":6,"color_hex":16711680,"stroke_width":-1.25,)"
                                   R"("palette":[255],"series":[[1,2]])"));
    const auto circles = elements(p, "circle");
    ASSERT_EQ(circles.size(), 6u);
    EXPECT_EQ(circles[0]["r"], "6");
    const auto path = elements(p, "path", "data-idx")[0];
    EXPECT_EQ(path["stroke"], "#ff0000");
    EXPECT_EQ(path["stroke-width"], "-1.25");
    EXPECT_EQ(tarn_test::data_tw(p), "56,42,844,386");
    // Series alone do not stand in for values here, so the result is empty.
    EXPECT_EQ(line_page(R"({"variant":"spline","series":[[1,2,3]],"x_labels":["a","b","c"]})"), "");
}

TEST(LineFilled, SingleSeries) {
    const std::string page = line_page(request("filled", SINGLE));
    const auto area = elements(page, "path", "fill-opacity");
    ASSERT_EQ(area.size(), 1u);
    // The area starts on the zero line at y 428, follows the data, then returns along the zero
    // line through each x from right to left.
    EXPECT_EQ(area[0]["d"],
              "M 56 428 L 56 262 L 224 166 L 393 221 L 562 124 L 731 42 L 900 97 L 900 428 L 731 428 L 562 428 "
              "L 393 428 L 224 428 L 56 428 Z");
    EXPECT_EQ(area[0]["fill"], "#636efa");
    EXPECT_EQ(area[0]["fill-opacity"], "0.30");
    const auto line = elements(page, "polyline", "data-idx");
    EXPECT_EQ(line[0]["points"], "56,262 224,166 393,221 562,124 731,42 900,97");
    EXPECT_EQ(line[0]["stroke-width"], "2.00");
    EXPECT_EQ(line[0]["data-idx"], "0");
}

TEST(LineFilled, Opacity) {
    struct Case {
        std::string extra;
        std::string opacity;
    };
    // The factor is held to 0 to 1 and cut to whole hundredths: 0.29 * 100 is slightly below 29 in
    // binary, so it gives 0.28. The integer 5 is read as 5 %.
    for (const Case& c : {Case{R"(,"fill_opacity_f":1)", "1.00"}, Case{R"(,"fill_opacity":5)", "0.05"},
                          Case{R"(,"fill_opacity_f":0.29)", "0.28"}, Case{R"(,"fill_opacity_f":7)", "1.00"},
                          Case{R"(,"fill_opacity_f":-1)", "0.00"}}) {
        const auto area = elements(line_page(request("filled", SINGLE + c.extra)), "path", "fill-opacity");
        EXPECT_EQ(area[0]["fill-opacity"], c.opacity) << c.extra;
    }
}

TEST(LineFilled, StackedSeriesRiseAboveThePlot) {
    const std::string base = R"("x_labels":["a","b","c"],"series":[[1,2,3],[3,2,1]])";
    const auto plain = elements(line_page(request("filled", base)), "polyline", "data-idx");
    EXPECT_EQ(column(plain, "stroke"), (Strings{"#636efa", "#ef553b"}));
    EXPECT_EQ(tarn_test::data_tw(line_page(request("filled", base))), "56,42,684,386");

    const std::string page = line_page(request("filled", base + R"(,"stack_fill":true)"));
    const auto lines = elements(page, "polyline", "data-idx");
    EXPECT_EQ(lines[0]["points"], "56,299 398,170 740,42");
    // Stacking does not widen the scale, which still ends at the largest single value, 3, so the
    // sums of 4 rise above the top edge at 42. Each height is cut to whole pixels and taken from
    // the line below: 299 - 386 = -87 and 170 - 257 = -87, but 42 - 128 = -86, so equal sums can
    // differ by a pixel.
    EXPECT_EQ(lines[1]["points"], "56,-87 398,-87 740,-86");
    // The second area lies between the first line and the second.
    const auto areas = elements(page, "path", "fill-opacity");
    EXPECT_EQ(areas[1]["d"], "M 56 299 L 56 -87 L 398 -87 L 740 -86 L 740 42 L 398 170 L 56 299 Z");
}

TEST(LineFilled, PaletteCyclesAndNegativeValuesHangFromZero) {
    std::string eleven = R"("x_labels":["a","b"],"series":[)";
    for (int i = 0; i < 11; ++i) eleven += (i ? "," : "") + std::string("[1,2]");
    eleven += "]";
    // The eleventh series, index 10, gets the first colour again.
    EXPECT_EQ(elements(line_page(request("filled", eleven)), "polyline", "data-idx")[10]["stroke"], "#636efa");
    const auto three = elements(line_page(request("filled", eleven + R"(,"palette":[1,2,3])")), "polyline", "data-idx");
    // A palette of three wraps at index 3, back to the colour 1.
    EXPECT_EQ(three[3]["stroke"], "#000001");

    const auto area =
        elements(line_page(request("filled", R"("labels":["a","b","c"],"values":[-5,-2,-4])")), "path", "fill-opacity");
    // The area hangs from the zero line, not from the bottom edge. On a scale from -5 to 1, zero
    // lies a sixth of the way down: 42 + 386 / 6 = 106.33, cut to 106.
    EXPECT_EQ(area[0]["d"].substr(0, 9), "M 56 106 ");
}

TEST(LineDashed, WorkedExampleAndPatterns) {
    const auto one = elements(line_page(request("dashed", SINGLE)), "polyline", "data-idx");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]["points"], POINTS);
    EXPECT_EQ(one[0]["stroke-dasharray"], "8,4");

    std::string six = R"("x_labels":["a","b"],"series":[)";
    for (int i = 0; i < 6; ++i) six += (i ? "," : "") + std::string("[1,2]");
    six += "]";
    struct Case {
        std::string extra;
        Strings dashes;
    };
    // Five patterns take turns, so the sixth series repeats the first. Only an absent, empty or
    // exactly "auto" pattern uses them; other text, even "Auto", is written for all lines, with
    // quotes and angle brackets escaped.
    for (const Case& c :
         {Case{"", {"8,4", "2,3", "10,3,2,3", "6,2", "1,3", "8,4"}},
          Case{R"(,"dash_pattern":"auto")", {"8,4", "2,3", "10,3,2,3", "6,2", "1,3", "8,4"}},
          Case{R"(,"dash_pattern":"")", {"8,4", "2,3", "10,3,2,3", "6,2", "1,3", "8,4"}},
          Case{R"(,"dash_pattern":"4,4")", Strings(6, "4,4")}, Case{R"(,"dash_pattern":"Auto")", Strings(6, "Auto")},
          Case{R"(,"dash_pattern":"\"/><x")", Strings(6, "&quot;/&gt;&lt;x")}}) {
        const std::string page = line_page(request("dashed", six + c.extra));
        EXPECT_EQ(column(elements(page, "polyline", "data-idx"), "stroke-dasharray"), c.dashes) << c.extra;
    }
    // A short series is padded with 0; a bare NaN of the request reads as 0.
    const auto padded = elements(line_page(request("dashed", R"("x_labels":["a","b","c","d"],"series":[[1,2]])")),
                                 "polyline", "data-idx");
    // The two missing values become 0 and lie on the bottom edge at 428, so the line spans all
    // four labels.
    EXPECT_EQ(padded[0]["points"], "56,235 284,42 512,428 740,428");
    const auto nan =
        elements(line_page(request("dashed", R"("labels":["a","b","c"],"values":[1,NaN,2])")), "polyline", "data-idx");
    EXPECT_EQ(nan[0]["points"], "56,235 478,428 900,42");
    // A NaN given directly goes to the top edge.
    tarn::line::LineSpec spec = tarn_test::line_spec(request("dashed", R"("labels":["a","b","c"])"));
    spec.values = {1, NAN, 2};
    EXPECT_EQ(elements(tarn::line::render_line_html(spec), "polyline", "data-idx")[0]["points"],
              "56,235 478,42 900,42");
}

TEST(LineConnectedScatter, WorkedExample) {
    const std::string page = line_page(request("connected_scatter", TWO_SERIES));
    const auto lines = elements(page, "polyline", "data-idx");
    ASSERT_EQ(lines.size(), 2u);
    // Both series share one scale with the maximum 28, so 12 has the same y as in the
    // single-series case; the x step is 684 / 5 = 136.8.
    EXPECT_EQ(lines[0]["points"], "56,262 192,166 329,221 466,124 603,42 740,97");
    EXPECT_EQ(lines[1]["points"], "56,317 192,235 329,179 466,207 603,124 740,152");
    EXPECT_EQ(column(lines, "stroke"), (Strings{"#636efa", "#ef553b"}));
    EXPECT_EQ(lines[0]["stroke-opacity"], "0.7");
    EXPECT_TRUE(elements(page, "circle").empty());

    const auto circles =
        elements(line_page(request("connected_scatter", TWO_SERIES + R"(,"show_points":true)")), "circle");
    ASSERT_EQ(circles.size(), 12u);
    // The default marker size is 4, but this variant draws no radius below 5.
    EXPECT_EQ(circles[0]["r"], "5");
    EXPECT_EQ(circles[0]["stroke-width"], "1.5");
}

TEST(LineConnectedScatter, MarkerRadiusAndStride) {
    struct Case {
        std::string extra;
        std::string radius;
    };
    for (const Case& c : {Case{R"(,"marker_size":8)", "8"}, Case{R"(,"marker_size":5)", "5"},
                          Case{R"(,"marker_size":0)", "5"}, Case{R"(,"marker_size":-3)", "5"}}) {
        const auto circles =
            elements(line_page(request("connected_scatter", SINGLE + R"(,"show_points":true)" + c.extra)), "circle");
        EXPECT_EQ(circles[0]["r"], c.radius) << c.extra;
    }
    struct Stride {
        std::size_t n;
        std::size_t markers;
    };
    // The stride is the point count divided by 400, rounded up, and index 0 is always marked: 401
    // points give stride 2 and 201 markers, 1000 give 3 and 334, 5000 give 13 and 385.
    for (const Stride& s : {Stride{400, 400}, Stride{401, 201}, Stride{1000, 334}, Stride{5000, 385}}) {
        std::string values = "[", labels = "[";
        for (std::size_t i = 0; i < s.n; ++i) {
            values += (i ? "," : "") + std::to_string(i % 7);
            labels += (i ? ",\"x\"" : "\"x\"");
        }
        const std::string page = line_page(R"({"variant":"connected_scatter","show_points":true,"values":)" + values +
                                           "],\"labels\":" + labels + "]}");
        EXPECT_EQ(elements(page, "circle").size(), s.markers) << s.n;
    }
}

TEST(LineGapped, Runs) {
    using Runs = std::vector<std::pair<std::size_t, std::size_t>>;
    const std::vector<double> v{12, 19, 15, 22, 86, 79, 18, 24};
    // A run is a half-open index pair, so {0, 4} covers indexes 0 to 3. The jumps 22 to 86 and 79
    // to 18 exceed 30 and split the list.
    EXPECT_EQ(tarn::line::gapped::runs(v, 30), (Runs{{0, 4}, {4, 6}, {6, 8}}));
    // A NaN threshold compares false with any jump, so nothing splits.
    EXPECT_EQ(tarn::line::gapped::runs(v, NAN), (Runs{{0, 8}}));
    // Only a jump larger than the threshold splits: 19 to 15 is exactly 4 and stays joined. Runs
    // of a single point are dropped, since one point makes no line.
    EXPECT_EQ(tarn::line::gapped::runs(v, 4), (Runs{{1, 3}}));
    // Even a jump of 0 exceeds -1, so each point stands alone and no run is left.
    EXPECT_EQ(tarn::line::gapped::runs(v, -1), Runs{});
    // NaN values split the list whatever the threshold; the lone 5 between them forms no run.
    EXPECT_EQ(tarn::line::gapped::runs(std::vector<double>{1, 2, 3, NAN, 5, NAN, 7, 8}, NAN), (Runs{{0, 3}, {6, 8}}));
    // A jump that overflows to infinity breaks the run.
    EXPECT_EQ(tarn::line::gapped::runs(std::vector<double>{-1.7e308, 1.7e308}, 1e308), Runs{});
}

TEST(LineGapped, WorkedExample) {
    const std::string page = line_page(
        request("gapped",
                R"("x_labels":["Jan","Feb","Mar","Apr","May","Jun","Jul","Aug"],"values":[12,19,15,22,86,79,18,24],)"
                R"("labels":["Jan","Feb","Mar","Apr","May","Jun","Jul","Aug"],"gap_threshold":30,"show_points":true)"));
    const auto lines = elements(page, "polyline", "data-idx");
    EXPECT_EQ(column(lines, "points"), (Strings{"56,374 176,342 297,360 417,329", "538,42 658,73", "779,347 900,320"}));
    // The pieces share index 0 because they belong to one line, so a page script can address them
    // together.
    EXPECT_EQ(column(lines, "data-idx"), (Strings{"0", "0", "0"}));
    const auto circles = elements(page, "circle");
    ASSERT_EQ(circles.size(), 8u);
    // Unlike the connected scatter, the marker size is used as given, with no lower limit; the -3
    // further down is written too.
    EXPECT_EQ(circles[0]["r"], "4");

    tarn::line::LineSpec spec =
        tarn_test::line_spec(R"({"variant":"gapped","labels":["a","b","c","d","e","f","g","h"],)"
                             R"("show_points":true,"marker_size":-3})");
    spec.values = {1, 2, 3, NAN, 5, NAN, 7, 8};
    const std::string alone = tarn::line::render_line_html(spec);
    EXPECT_EQ(elements(alone, "polyline", "data-idx").size(), 2u);
    const auto markers = elements(alone, "circle");
    EXPECT_EQ(markers.size(), 6u);  // the lone 5 too, no NaN
    EXPECT_EQ(markers[0]["r"], "-3");
}

}  // namespace

namespace {

// The line element of each variant carries every value once for the page's
// overlays; in series mode each series carries its own.
TEST(LineValues, EveryLineCarriesEveryValue) {
    // The tag differs by variant because the spline draws its line as a path and the others as
    // polylines.
    struct Case {
        std::string variant;
        std::string body;
        std::string tag;
        std::vector<std::string> values;  // per element, in order; "<missing>": none written
    };
    const std::string first = "12.00,19.00,15.00,22.00,28.00,24.00";
    const std::string second = "8.00,14.00,18.00,16.00,22.00,20.00";
    // Values are written with two decimals. 1.005 is stored slightly below that number, so it
    // comes out as 1.00 and not 1.01.
    const std::string odd = R"("labels":["a","b","c"],"values":[1.005,-2,1234567.891])";
    // The two-series gapped case sets no threshold, so each series stays in one piece and yields
    // one element.
    const Case cases[] = {
        {"stepped", SINGLE, "polyline", {first}},
        {"spline", SINGLE, "path", {first}},
        {"filled", SINGLE, "polyline", {first}},
        {"dashed", SINGLE, "polyline", {first}},
        {"connected_scatter", SINGLE, "polyline", {first}},
        {"dashed", odd, "polyline", {"1.00,-2.00,1234567.89"}},
        {"dashed", TWO_SERIES, "polyline", {first, second}},
        {"connected_scatter", TWO_SERIES, "polyline", {first, second}},
        {"filled", TWO_SERIES, "polyline", {first, second}},
        {"gapped", TWO_SERIES, "polyline", {first, second}},
    };
    for (const Case& c : cases) {
        const auto lines = elements(line_page(request(c.variant, c.body)), c.tag, "data-idx");
        // The counts must match before the loop below indexes both lists.
        ASSERT_EQ(lines.size(), c.values.size()) << c.variant << " " << c.body;
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i]["data-pts"], c.values[i]) << c.variant << " " << c.body << " " << c.tag << " " << i;
    }
    // A line broken into pieces carries its values once, on its first piece.
    const auto pieces = elements(line_page(request("gapped", R"("labels":["a","b","c","d","e","f","g","h"],)"
                                                             R"("values":[12,19,15,22,86,79,18,24],"gap_threshold":30)")),
                                 "polyline", "data-idx");
    ASSERT_EQ(pieces.size(), 3u);
    // The first piece covers only four points but carries all eight values, including those drawn
    // by the later pieces.
    EXPECT_EQ(pieces[0]["data-pts"], "12.00,19.00,15.00,22.00,86.00,79.00,18.00,24.00");
    EXPECT_FALSE(pieces[1].has("data-pts"));
    EXPECT_FALSE(pieces[2].has("data-pts"));
}

}  // namespace
