// The generic plot entry: its request reader, the three routes and the
// forwarded request.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "services/plot/html/page.h"
#include "services/plot/statistical/chart_registry.h"
#include "services/plot/utils/plot_chart.h"
#include "support/page_probe.h"

// The page of the builder for `request`.
std::string plot_chart(std::string_view request) { return tarn::html::page_text(&tarn::utils::plot_chart, request); }
using tarn::utils::plot_route;

namespace {

// The full request that the line route forwards when the caller gives nothing: every key is
// written, in alphabetical order, with its default. Later tests compare with it, so a new key or
// default has to be changed here and in the table below.
const std::string EMPTY_LINE =
    R"({"background":null,"color_hex":6516474,"gridlines":false,"height":480,"labels":[],"palette":null,)"
    R"("show_points":true,"title":"","values":[],"width":900,"x_label":"","y_label":""})";

TEST(PlotChart, Routes) {
    struct Case {
        std::string request;
        std::string builder;
        // Compared as exact text, so the order of keys and the form of numbers count: 3 is
        // forwarded as 3.0.
        std::string forwarded;
    };
    // With x alone, x becomes the values and the labels count from 0. With both, x becomes the
    // labels and y the values, and their lengths may differ, as with two labels for three values.
    // Labels drop a zero fraction (2.0 gives "2") and write 1e21 out in digits. Scatter needs the
    // exact word and also a y; otherwise the line is drawn. A null key counts as absent, NaN
    // becomes 0.0, and a width of -5 passes through as it is.
    const Case cases[] = {
        {"{}", "build_line_chart", EMPTY_LINE},
        {R"({"x":[3,1,2]})", "build_line_chart",
         R"({"background":null,"color_hex":6516474,"gridlines":false,"height":480,"labels":["0","1","2"],)"
         R"("palette":null,"show_points":true,"title":"","values":[3.0,1.0,2.0],"width":900,"x_label":"","y_label":""})"},
        {R"({"x":[1,2],"y":[5,6,7]})", "build_line_chart",
         R"({"background":null,"color_hex":6516474,"gridlines":false,"height":480,"labels":["1","2"],)"
         R"("palette":null,"show_points":true,"title":"","values":[5.0,6.0,7.0],"width":900,"x_label":"","y_label":""})"},
        {R"({"x":[0.5,2.0,-3.5,1e21],"y":[1]})", "build_line_chart",
         R"({"background":null,"color_hex":6516474,"gridlines":false,"height":480,)"
         R"("labels":["0.5","2","-3.5","1000000000000000000000"],)"
         R"("palette":null,"show_points":true,"title":"","values":[1.0],"width":900,"x_label":"","y_label":""})"},
        {R"({"kind":"scatter","x":[1,2],"y":[3,4],"title":"T","palette":[255],"background":"#fff","theme":"dark"})",
         "build_scatter_chart",
         R"({"background":"#fff","color_hex":6516474,"gridlines":false,"height":480,"palette":[255],"title":"T",)"
         R"("width":900,"x":[1.0,2.0],"x_label":"","y":[3.0,4.0],"y_label":""})"},
        {R"({"kind":"scatter","x":[1,2]})", "build_line_chart",
         R"({"background":null,"color_hex":6516474,"gridlines":false,"height":480,"labels":["0","1"],)"
         R"("palette":null,"show_points":true,"title":"","values":[1.0,2.0],"width":900,"x_label":"","y_label":""})"},
        {R"({"kind":"Scatter","x":[1],"y":[2],"width":-5,"show_points":false,"gridlines":true,"x_label":"a"})",
         "build_line_chart",
         R"({"background":null,"color_hex":6516474,"gridlines":true,"height":480,"labels":["1"],)"
         R"("palette":null,"show_points":false,"title":"","values":[2.0],"width":-5,"x_label":"a","y_label":""})"},
        {R"({"x":[1,NaN]})", "build_line_chart",
         R"({"background":null,"color_hex":6516474,"gridlines":false,"height":480,"labels":["0","1"],)"
         R"("palette":null,"show_points":true,"title":"","values":[1.0,0.0],"width":900,"x_label":"","y_label":""})"},
        {R"({"title":null,"y":null,"x":[2]})", "build_line_chart",
         R"({"background":null,"color_hex":6516474,"gridlines":false,"height":480,"labels":["0"],)"
         R"("palette":null,"show_points":true,"title":"","values":[2.0],"width":900,"x_label":"","y_label":""})"},
    };
    for (const Case& c : cases) {
        const tarn::utils::PlotRoute r = plot_route(c.request);
        EXPECT_EQ(r.builder, c.builder) << c.request;
        EXPECT_EQ(r.request, c.forwarded) << c.request;
    }
}

TEST(PlotChart, UnreadableRequestsCountAsEmpty) {
    // One bad key empties the whole request: a repeated title leaves neither "a" nor "b" but the
    // default "". The width 2147483648 is one above the largest 32-bit int, and 900.5 is not
    // whole. Text after the closing brace counts as a fault too, as does very deep nesting, even
    // under a key that is otherwise skipped.
    for (const std::string& request : std::vector<std::string>{
             "", "[]", "{", R"({"width":"900"})", R"({"color_hex":-1})", R"({"title":"a","title":"b"})",
             R"({"width":900.5})", R"({"width":2147483648})", R"({"x":[1,"2"]})", R"({"gridlines":1})",
             R"({"palette":[-1]})", R"({"kind":"scatter","x":[1],"y":[1]} x)",
             R"({"a":)" + std::string(200, '[') + std::string(200, ']') + "}"}) {
        // Started anew for each request, as reading the captured text ends the capture; the reader
        // must stay silent about a bad request.
        testing::internal::CaptureStderr();
        EXPECT_EQ(plot_route(request).request, EMPTY_LINE) << request;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << request;
    }
    // A key of no meaning here is skipped, also when repeated.
    EXPECT_EQ(plot_route(R"({"theme":1,"theme":[2],"variant":{}})").request, EMPTY_LINE);
}

TEST(PlotChart, AMissingNumberIsDrawnAsZero) {
    // A null inside a list keeps its place as 0, so the points after it do not move up. This
    // differs from a null in place of the whole list, which counts as no list.
    EXPECT_EQ(plot_route(R"({"x":[1,null,3]})").request, plot_route(R"({"x":[1,0,3]})").request);
    EXPECT_EQ(plot_route(R"({"kind":"scatter","x":[1,2],"y":[null,5]})").request,
              plot_route(R"({"kind":"scatter","x":[1,2],"y":[0,5]})").request);
}

TEST(PlotChart, LineRouteDrawsThePlainLinePage) {
    const std::string page = plot_chart(R"({"x":[1,2,3],"y":[4,6,5],"title":"Plain &"})");
    // The points carry y with two decimals, so 4 is written as "4.00".
    EXPECT_NE(page.find("data-pts=\"4.00,6.00,5.00\""), std::string::npos);
    EXPECT_NE(page.find("Plain &amp;"), std::string::npos);
    // Keys of the caller's request never reach the builder.
    const std::string again =
        plot_chart(R"({"x":[1,2,3],"y":[4,6,5],"title":"Plain &","background":null,"theme":"dark"})");
    // Each page has its own number in the wrapper id, so the ids are made equal before the two
    // pages are compared.
    const std::regex id("twp[0-9]+");
    EXPECT_EQ(std::regex_replace(page, id, "twp{N}"), std::regex_replace(again, id, "twp{N}"));
}

TEST(PlotChart, ScatterRouteWithoutTheScatterBuilderDrawsTheLine) {
    // The fallback can be seen only where the registry has no scatter builder; with one present,
    // the request would draw a scatter chart and print no message.
    if (tarn::chart_registry::function_body("build_scatter_chart") != nullptr) GTEST_SKIP() << "scatter is built";
    testing::internal::CaptureStderr();
    const std::string page = plot_chart(R"({"kind":"scatter","x":[1,2],"y":[3,4]})");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("no scatter chart builder"), std::string::npos);
    // The fallback draws y as the line's values, just as the line route does when it is given both
    // lists.
    EXPECT_NE(page.find("data-pts=\"3.00,4.00\""), std::string::npos);
}

}  // namespace
