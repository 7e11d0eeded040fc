// The plain line page and the line chart builder.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "services/plot/default/line/build.h"
#include "services/plot/default/line/render_lines_html.h"
#include "services/plot/html/page.h"
#include "services/plot/utils/style_defaults.h"
#include "support/page_probe.h"

using tarn_test::column;
using tarn_test::count;
using tarn_test::elements;
using tarn_test::texts;

namespace {

using Labels = std::vector<std::string>;
using Values = std::vector<double>;

// The options are taken by value, so the caller's object stays unchanged. Labels or values already
// set on it are replaced by the first two arguments.
std::string lines(const Labels& labels, const Values& values, tarn::line::LinesInput in = {}) {
    in.labels = labels;
    in.values = values;
    return tarn::line::render_lines_html(in);
}

// The index is part of the name, so a thinned axis shows which positions were kept.
Labels numbered(std::size_t n) {
    Labels out;
    for (std::size_t i = 0; i < n; ++i) out.push_back("p" + std::to_string(i));
    return out;
}

// The count matches numbered(n), so the two lists pair up without a remainder.
Values ramp(std::size_t n) {
    Values out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(static_cast<double>(i));
    return out;
}

TEST(LinePage, WorkedExample) {
    tarn::line::LinesInput in;
    in.width = 900;
    in.height = 480;
    in.title = "T";
    in.gridlines = true;
    const std::string page = lines({"a", "b", "c"}, {1, 2.5, 3}, in);
    // Left 52, top 36, width 828 and height 396 put the right edge at 880 and the bottom at 432.
    // The coordinates below follow from these.
    EXPECT_EQ(tarn_test::data_tw(page), "52,36,828,396");
    const auto ticks = elements(page, "text", "class=\"tw-yt\"");
    // The axis from 0 to 3 has five steps of 0.6, 79.2 pixels apart. Tick texts sit 3 pixels below
    // their level and fractions are cut: 432 - 79.2 + 3 = 355.8 becomes 355.
    EXPECT_EQ(texts(ticks), (std::vector<std::string>{"0.00", "0.60", "1.20", "1.80", "2.40", "3.00"}));
    EXPECT_EQ(column(ticks, "y"), (std::vector<std::string>{"435", "355", "276", "197", "118", "39"}));
    const auto line = elements(page, "polyline");
    ASSERT_EQ(line.size(), 1u);
    // The value 2.5 lands at 432 - 2.5 / 3 × 396 = 102, and the x positions spread evenly from
    // edge to edge.
    EXPECT_EQ(line[0]["points"], "52,300 466,102 880,36");
    EXPECT_EQ(line[0]["data-pts"], "1.00,2.50,3.00");
    EXPECT_EQ(line[0]["data-idx"], "0");
    EXPECT_EQ(line[0]["stroke"], "#636efa");
    const auto marks = elements(page, "circle");
    // Markers take successive palette colours by position, while the line keeps one colour.
    EXPECT_EQ(column(marks, "fill"), (std::vector<std::string>{"#636efa", "#ef553b", "#00cc96"}));
    EXPECT_EQ(column(marks, "data-lbl"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(column(marks, "data-y"), (std::vector<std::string>{"1.00", "2.50", "3.00"}));
    // Five grid lines, none at the bottom level.
    EXPECT_EQ(column(elements(page, "line", "tw-gl"), "y1"),
              (std::vector<std::string>{"352", "273", "194", "115", "36"}));
    EXPECT_EQ(count(page, "class=\"tw-gl\" style=\"display:none\""), 0u);
    const auto title = elements(page, "text", "font-weight=\"700\"");
    ASSERT_EQ(title.size(), 1u);
    // The title is centred on the canvas, 900 / 2 = 450, not on the plot, whose middle is 466.
    EXPECT_EQ(title[0]["x"], "450");
    EXPECT_EQ(title[0]["font-size"], "14");
}

TEST(LinePage, FewerThanTwoPairsGiveNoPage) {
    // Labels and values pair up to the shorter list and the surplus is dropped, so three values
    // with one label still make one pair, too few for a line.
    EXPECT_EQ(lines({"a"}, {1, 2, 3}), "");
    EXPECT_EQ(lines({"a", "b", "c"}, {1}), "");
    EXPECT_EQ(lines({}, {1, 2}), "");
    const std::string two = lines({"a", "b"}, {1, 2});
    // The value 1 is half of the maximum 2: 432 - 198 = 234. The default size gives the same plot
    // area as the worked example.
    EXPECT_EQ(elements(two, "polyline")[0]["points"], "52,234 880,36");
}

TEST(LinePage, ScaleRunsFromZeroToAtLeastOne) {
    // The axis ends at 1.00 although the largest value is 0.5, so small values are not stretched
    // to the full height.
    const std::string small = lines({"a", "b"}, {0.3, 0.5});
    EXPECT_EQ(texts(elements(small, "text", "tw-yt")).back(), "1.00");
    const std::string big = lines({"a", "b"}, {1, 1234.5});
    // A tick this large is printed without decimals, while data-pts keeps two.
    EXPECT_EQ(texts(elements(big, "text", "tw-yt")).back(), "1234");
    EXPECT_EQ(elements(big, "polyline")[0]["data-pts"], "1.00,1234.50");
    // NaN draws on the bottom edge. A negative value takes the axis down to
    // it: it stands on the bottom edge, not below the picture.
    const std::string odd = lines({"a", "b", "c"}, {std::nan(""), -1, 2});
    // The axis runs from -1 to 2, so a real 0 would stand at 432 - 396 / 3 = 300. NaN is listed as
    // 0.00 in data-pts but drawn at 432, so its text and its position do not agree.
    EXPECT_EQ(elements(odd, "polyline")[0]["points"], "52,432 466,432 880,36");
    EXPECT_EQ(texts(elements(odd, "text", "tw-yt")).front(), "-1.00");
    EXPECT_EQ(elements(odd, "polyline")[0]["data-pts"], "0.00,-1.00,2.00");
}

TEST(LinePage, MarkersAndLabelsAreThinned) {
    EXPECT_EQ(count(lines(numbered(30), ramp(30)), "<circle "), 30u);
    // Thirty points are still drawn in full. With 31, every second one is kept, indices 0 to 30,
    // which makes 16.
    EXPECT_EQ(count(lines(numbered(31), ramp(31)), "<circle "), 16u);
    const std::string page = lines(numbered(100), ramp(100));
    const auto marks = elements(page, "circle");
    ASSERT_EQ(marks.size(), 25u);
    EXPECT_EQ(marks.front()["data-idx"], "0");
    // A step of 4 gives indices 0 to 96, so the last point, 99, has no marker.
    EXPECT_EQ(marks.back()["data-idx"], "96");
    // Axis labels are thinned with a step of their own, 9 here, and 11 × 9 = 99 happens to reach
    // the last point.
    EXPECT_EQ(
        texts(elements(page, "text", "tw-xt")),
        (std::vector<std::string>{"p0", "p9", "p18", "p27", "p36", "p45", "p54", "p63", "p72", "p81", "p90", "p99"}));
    tarn::line::LinesInput no_points;
    no_points.show_points = false;
    EXPECT_EQ(count(lines(numbered(5), ramp(5), no_points), "<circle "), 0u);
}

TEST(LinePage, HiddenGridEmptyTitleAndDefaultColour) {
    tarn::line::LinesInput in;
    // Colour 0 counts as not set and gives the first palette colour, so black cannot be asked for
    // with 0.
    in.colour = 0;
    const std::string page = lines({"a", "b"}, {1, 2}, in);
    // The grid lines stay in the page and are hidden by style, so the test counts five hidden
    // lines instead of expecting none.
    EXPECT_EQ(count(page, "class=\"tw-gl\" style=\"display:none\""), 5u);
    // An empty title falls back to Chart in the document head, but no heading is drawn in the
    // picture.
    EXPECT_NE(page.find("<title>Chart</title>"), std::string::npos);
    EXPECT_TRUE(elements(page, "text", "font-weight=\"700\"").empty());
    EXPECT_TRUE(elements(page, "text", "tw-xl").empty());
    EXPECT_TRUE(elements(page, "text", "tw-yl").empty());
    EXPECT_EQ(elements(page, "polyline")[0]["stroke"], "#636efa");
}

TEST(LinePage, AxisTitlesAndEscapedTexts) {
    tarn::line::LinesInput in;
    in.title = "T<1>";
    in.x_label = "x&";
    in.y_label = "y\"";
    const std::string page = lines({"<a>", "b"}, {1, 2}, in);
    const auto yl = elements(page, "text", "tw-yl");
    ASSERT_EQ(yl.size(), 1u);
    // The text turns about (14, 234), where 234 is the plot's middle height, 36 + 198. The x title
    // below is centred the same way, 52 + 414 = 466.
    EXPECT_EQ(yl[0]["transform"], "rotate(-90,14,234)");
    // The probe returns the text as it stands in the markup, so the entity is still visible. The
    // label attribute checked below needs the same escaping.
    EXPECT_EQ(yl[0].text, "y&quot;");
    const auto xl = elements(page, "text", "tw-xl");
    EXPECT_EQ(xl[0]["x"], "466");
    EXPECT_EQ(xl[0]["y"], "476");
    EXPECT_NE(page.find("<title>T&lt;1&gt;</title>"), std::string::npos);
    EXPECT_EQ(elements(page, "circle")[0]["data-lbl"], "&lt;a&gt;");
}

TEST(LinePage, SortMovesLabelsWithValuesButNotHoverSlots) {
    tarn::line::LinesInput in;
    in.sort_order = "desc";
    in.hover.resize(3);
    in.hover[0].title = "first slot";
    const std::string page = lines({"a", "b", "c"}, {1, 3, 2}, in);
    const auto marks = elements(page, "circle");
    EXPECT_EQ(column(marks, "data-lbl"), (std::vector<std::string>{"b", "c", "a"}));
    // data-idx is numbered after sorting, so slot 0 now belongs to b, the largest value, and not
    // to a, which came first in the input. Hover entries must therefore be given in drawn order.
    EXPECT_EQ(column(marks, "data-idx"), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_NE(page.find("var data=[{\"title\":\"first slot\""), std::string::npos);
}

// ---- the builder -------------------------------------------------------------

std::string request_with_values(std::size_t n, std::string_view extra = "") {
    // The extra text lands behind the closed array but inside the object, so it has to begin with
    // a comma.
    std::string r = "{\"values\":[";
    for (std::size_t i = 0; i < n; ++i) r += (i ? ",1" : "1");
    r += "]";
    r += extra;
    r += "}";
    return r;
}

TEST(LineChartBuilder, SvgUpTo3000ValuesCanvasAbove) {
    // Both requests carry the same 3,001 labels, so the number of values alone decides between SVG
    // and canvas.
    const std::string labels = [] {
        std::string s = ",\"labels\":[";
        for (int i = 0; i < 3001; ++i) s += (i ? ",\"l\"" : "\"l\"");
        return s + "]";
    }();
    const std::string svg = tarn::html::page_text(&tarn::line::build_line_chart, request_with_values(3000, labels));
    EXPECT_EQ(count(svg, "<polyline "), 1u);
    EXPECT_EQ(svg.find("twcv"), std::string::npos);
    const std::string canvas = tarn::html::page_text(&tarn::line::build_line_chart, request_with_values(3001, labels));
    // The canvas page has a left margin of 56 instead of 52, and its plot still ends at 56 + 824 =
    // 880. x is the index, so 3,001 values end at 3000.00.
    EXPECT_NE(canvas.find("var pL=56,pT=36,pW=824,pH=396,W=900,H=480,minX=0.00,maxX=3000.00,"), std::string::npos);
    EXPECT_EQ(canvas.find("<polyline"), std::string::npos);
}

TEST(LineChartBuilder, NoValuesOrNoLabels) {
    EXPECT_EQ(tarn::html::page_text(&tarn::line::build_line_chart, "{}").find("<svg"), std::string::npos);
    EXPECT_EQ(tarn::html::page_text(&tarn::line::build_line_chart, request_with_values(10)).find("<svg"),
              std::string::npos);
    // The canvas path draws without labels, whereas the ten unlabelled values above give no
    // picture.
    EXPECT_NE(tarn::html::page_text(&tarn::line::build_line_chart, request_with_values(3001)).find(",N=3001,"),
              std::string::npos);
    EXPECT_EQ(tarn::html::page_text(&tarn::line::build_line_chart, "not json").find("<svg"), std::string::npos);
}

TEST(LineChartBuilder, RequestOptions) {
    // The closing brace is left off so that further options can be appended.
    const std::string base = R"({"labels":["a","b","c"],"values":[1,3,2])";
    const bool saved = tarn::utils::GLOBAL_GRID;
    tarn::utils::GLOBAL_GRID = true;
    // A request cannot switch off a grid default that is on.
    EXPECT_EQ(count(tarn::html::page_text(&tarn::line::build_line_chart, base + R"(,"gridlines":false})"),
                    "tw-gl\" style=\"display:none"),
              0u);
    tarn::utils::GLOBAL_GRID = false;
    EXPECT_EQ(count(tarn::html::page_text(&tarn::line::build_line_chart, base + "}"),
                    "class=\"tw-gl\" style=\"display:none\""),
              5u);
    // The checks since the default was saved are EXPECTs, which carry on after a failure, so this
    // restore is reached and later tests see the old default. An ASSERT among them would return
    // first.
    tarn::utils::GLOBAL_GRID = saved;

    EXPECT_EQ(count(tarn::html::page_text(&tarn::line::build_line_chart, base + "}"), "<circle "), 3u);
    EXPECT_EQ(
        count(tarn::html::page_text(&tarn::line::build_line_chart, base + R"(,"show_points":false})"), "<circle "), 0u);
    const std::string zero = tarn::html::page_text(&tarn::line::build_line_chart, base + R"(,"color_hex":0})");
    EXPECT_EQ(elements(zero, "polyline")[0]["stroke"], "#636efa");
    // The canvas path treats 0 as not set too, but writes the colour into a script variable
    // instead of a stroke attribute.
    EXPECT_NE(tarn::html::page_text(&tarn::line::build_line_chart, request_with_values(3001, R"(,"color_hex":0)"))
                  .find("COLOR='#636efa'"),
              std::string::npos);
    // Sorting and width are applied together here, which shows that both options get from the
    // request to the renderer.
    const std::string sorted =
        tarn::html::page_text(&tarn::line::build_line_chart, base + R"(,"sort_order":"desc","width":500})");
    EXPECT_EQ(column(elements(sorted, "circle"), "data-lbl"), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(elements(sorted, "svg", "data-tw")[0]["width"], "500");
}

}  // namespace
