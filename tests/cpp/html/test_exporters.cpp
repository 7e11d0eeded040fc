/*
 * Compares text from the chart renderer and the two HTML exporters with expected fragments, so a
 * change in markup, number format or rounding fails here. The chart and page checks take the whole
 * output as one string and search it with has(). Expected coordinates are the integers the code
 * emits, not ideal positions. The save test is the one that touches the disk and the process
 * working directory, and it restores both before it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "bindings/fast_render.h"
#include "services/plot/html/fast_exporter.h"
#include "services/plot/html/html_export.h"

namespace {

constexpr double INFINITE = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(FastChart, WorkedExample) {
    const tarn::fast_render::FastChartRenderer r(0, "T", {"a", "b", "c"}, {2, 7, 5});
    const std::string svg = r.render();
    EXPECT_TRUE(svg.starts_with(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="800" viewBox="0 0 1000 800" style="background:white"><defs><style>text{font-family:Arial,sans-serif;font-size:12px}.title{font-size:18px;font-weight:bold}.label{font-size:11px;fill:#666}.axis{stroke:#333;stroke-width:1.5}.grid{stroke:#e0e0e0;stroke-width:0.5}</style></defs><text x="500" y="30" class="title" text-anchor="middle">T</text>)"))
        << svg;
    // The largest value, 7, is split into fifths, so labels rise by 1.4 while y climbs 40 at a
    // time from 500 to 300. The fifth line is pinned at 339, not 340, so a change in rounding or
    // in the order of arithmetic shows up here.
    const std::vector<std::pair<int, std::string>> grid{{500, "0.0"}, {460, "1.4"}, {420, "2.8"},
                                                        {380, "4.2"}, {339, "5.6"}, {300, "7.0"}};
    for (const auto& [y, label] : grid) {
        const std::string ys = std::to_string(y);
        EXPECT_TRUE(has(svg, "<line x1=\"295\" y1=\"" + ys + "\" x2=\"700\" y2=\"" + ys +
                                 "\" class=\"grid\"/><text x=\"290\" y=\"" + std::to_string(y + 4) +
                                 "\" class=\"label\" text-anchor=\"end\">" + label + "</text>"))
            << ys;
    }
    EXPECT_TRUE(svg.ends_with(
        R"(<line x1="300" y1="300" x2="300" y2="500" class="axis"/><line x1="300" y1="500" x2="700" y2="500" class="axis"/></svg>)"));
}

struct GridCase {
    int kind;
    std::vector<double> values;
    std::vector<std::string> parts;
};

class FastChartGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(FastChartGrid, Parts) {
    const std::string svg =
        tarn::fast_render::FastChartRenderer(GetParam().kind, "<T&>", {}, GetParam().values).render();
    for (const auto& part : GetParam().parts) EXPECT_TRUE(has(svg, part)) << part << "\n" << svg;
}

// No values, or only a negative and a NaN, leave the axis top at 1. Infinity is kept as the top: 0
// times infinity labels the lowest line NaN and the others read inf. Kinds 7 and -1 share one
// canvas, where lines rise 148 at a time from 820: 672 is the second, and the fifth is pinned at
// 227, one less than 820 - 592 = 228.
INSTANTIATE_TEST_SUITE_P(
    Table, FastChartGrid,
    ::testing::Values(GridCase{0, {}, {">0.0<", ">0.2<", ">0.4<", ">0.6<", ">0.8<", ">1.0<", "&lt;T&amp;&gt;"}},
                      GridCase{0, {-3, NOT_A_NUMBER}, {">0.2<", ">1.0<"}},
                      GridCase{7, {}, {"width=\"1600\" height=\"900\"", "y1=\"820\"", "y1=\"227\"", "x2=\"1520\""}},
                      GridCase{-1, {}, {"width=\"1600\" height=\"900\"", "y1=\"672\""}},
                      GridCase{0, {1, INFINITE}, {">NaN<", ">inf<"}}));

TEST(FastExporter, WorkedExample) {
    tarn::fast_exporter::FastHtmlExporter e{"T<", 5, 5};
    const std::vector<std::string> labels{"a", "b", "c"};
    const std::vector<double> values{1, 2, 4};
    const std::string page = e.build_html(labels, values);
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html><html><head><meta charset=UTF-8><title>T&lt;</title><style>*{"));
    EXPECT_TRUE(has(page, "display:block}.tw-bg{fill:#fff}</style>"));  // a white background, not black
    // Bars scale to the largest value over a height of 500 and stand on y 550: 1 of 4 gives height
    // 125 and y 425, and 4 of 4 gives 500 and y 50.
    EXPECT_TRUE(has(
        page,
        R"(<svg viewBox="0 0 1200 600" xmlns="http://www.w3.org/2000/svg"><rect class="tw-bg" width="1200" height="600"/><rect x="0" y="425" width="400" height="125" fill="#6464c8"/><rect x="400" y="300" width="400" height="250" fill="#a082d2"/><rect x="800" y="50" width="400" height="500" fill="#dca0dc"/></svg></div><script>window.__TARNWICK_STATE__={"l":["a","b","c"],"v":[1.00,2.00,4.00]}</script></body></html>)"));

    // Each x is cut down from the full product: the seventh bar starts at 6 * 1200 / 7 = 1028.57,
    // so 1028. Adding up a truncated width of 171 would drift to 1026.
    const std::vector<double> seven(7, 1.0);
    const std::vector<std::string> seven_labels(7);
    const std::string wide = e.build_html(seven_labels, seven);
    for (const char* x : {"\"0\"", "\"171\"", "\"342\"", "\"514\"", "\"685\"", "\"857\"", "\"1028\""})
        EXPECT_TRUE(has(wide, std::string("<rect x=") + x + " y=")) << x;

    // Labels land inside a script element, so a less-than sign is written as a unicode escape and
    // cannot begin a closing tag there.
    const std::vector<double> odd{NOT_A_NUMBER, -0.5, INFINITE};
    const std::vector<std::string> odd_labels{"q\"\\\t\x01", "", "<"};
    const std::string page2 = e.build_html(odd_labels, odd);
    EXPECT_TRUE(has(page2, R"({"l":["q\"\\\t\u0001","","\u003c"],"v":[NaN,-0.50,inf]})"));
    // The NaN value still takes its slot, as a bar of height 0 on the base line.
    EXPECT_TRUE(has(page2, R"(<rect x="0" y="550" width="400" height="0")"));
    EXPECT_EQ(e.build_html({}, {}), "");
}

TEST(HtmlExporter, PageShape) {
    tarn::html_export::HtmlExporter e;
    const std::string fresh = e.build_html();
    EXPECT_TRUE(has(fresh, "<title>TarnWick</title>"));
    EXPECT_TRUE(
        has(fresh,
            "<div class=chart-container><div class=zoom-controls><button class=zoom-btn onclick=zo()>\u2212</button>"));
    EXPECT_TRUE(has(fresh, "onclick=of()>\u26F6</button></div></div><div id=tarnwick-modal class=modal>"));
    EXPECT_TRUE(has(fresh, "<button id=modal-close-btn class=modal-close>&times;</button>"));
    EXPECT_TRUE(has(
        fresh,
        "<script>window.__TARNWICK_STATE__={\"hover_data\":{},\"labels\":[],\"values\":[],\"visible_count\":0}</script><script>"));
    EXPECT_TRUE(fresh.ends_with("</script></body></html>"));

    e.labels = {"a", "b\n"};
    e.values = {1, 2.5};
    EXPECT_TRUE(has(e.build_html(), R"({"hover_data":{},"labels":["a","b\n"],"values":[1.0,2.5],"visible_count":2})"));
    // NaN has no JSON form and becomes null. Negative zero keeps its sign, and 0.00001 stays
    // decimal while 2.5e-7 uses an exponent.
    e.values = {1e16, 2.5e-7, NOT_A_NUMBER, -0.0, 0.00001};
    EXPECT_TRUE(has(e.build_html(), R"("values":[1e16,2.5e-7,null,-0.0,0.00001])"));
}

// A path with no directory part gives the current directory, never an empty string; a bare root
// gives it too.
TEST(HtmlExporter, SaveDirectory) {
    using tarn::html_export::save_directory;
    EXPECT_EQ(save_directory("out/page.html"), "out");
    EXPECT_EQ(save_directory("page.html"), ".");
    EXPECT_EQ(save_directory(""), ".");
    EXPECT_EQ(save_directory("/"), ".");
    EXPECT_EQ(save_directory("/a/b/p.html"), "/a/b");
}

// A path that names no file fails before anything is written beside it.
TEST(HtmlExporter, SaveWithoutAFileNameWritesNothing) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tarn-export-save-test";
    // Leftovers of an aborted run would make the emptiness check below fail.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);  // an empty path would write beside the process
    tarn::html_export::HtmlExporter e;
    EXPECT_FALSE(e.save(""));
    EXPECT_FALSE(e.save(dir.string() + "/"));
    // Step out before the directory is removed. The checks above do not abort the test, so this
    // runs even when one fails.
    std::filesystem::current_path(before);
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    // The control case: a proper file name does write, and the style and script files land beside
    // the page.
    EXPECT_TRUE(e.save((dir / "page.html").string()));
    EXPECT_TRUE(std::filesystem::exists(dir / "s.css") && std::filesystem::exists(dir / "s.js"));
    std::filesystem::remove_all(dir);
}

}  // namespace
