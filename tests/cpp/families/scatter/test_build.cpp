// The scatter family entry: point columns, routing to the fast pages or the
// variant renderer, variant resolution, down-sampling and defaults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "families/scatter/scatter_page_probe.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/scatter/build.h"
#include "services/plot/utils/style_defaults.h"

namespace scatter = tarn::scatter;
using tarn_test::elements;
using tarn_test::point_groups;
using tarn_test::points_request;
using tarn_test::Route;
using tarn_test::route_of;

namespace {

TEST(ScatterEntry, LabelsReadAsNumbersOrTheirIndex) {
    // A label that does not read as a number takes its position in the list, so "x" at index 2
    // gives 2.0.
    EXPECT_EQ(scatter::labels_as_x({"1", "2.5", "x"}), (std::vector<double>{1.0, 2.5, 2.0}));
    // The whole text has to read as a plain number. The leading space in " 3" sends it to its
    // index 0, and "nan(1)" gives its index 3 rather than a NaN coordinate, while a plus sign and
    // an exponent are accepted.
    EXPECT_EQ(scatter::labels_as_x({" 3", "+4", "1e2", "nan(1)"}), (std::vector<double>{0.0, 4.0, 100.0, 3.0}));
}

// One row of the routing table: the JSON text as a caller sends it, and the renderer expected to
// draw it.
struct RouteCase {
    std::string request;
    Route route;
};

class ScatterRoute : public ::testing::TestWithParam<RouteCase> {};

TEST_P(ScatterRoute, Request) {
    // The route is read off the finished page, not asked of the entry. Fast SVG pages are known by
    // a plot frame starting "56,36,", variant pages start at 56,38, so changing either frame's top
    // margin also changes what route_of reports.
    EXPECT_EQ(route_of(tarn::html::page_text(&scatter::build, GetParam().request)), GetParam().route);
}

// The pair 3,000 and 3,001 pins the last size drawn as SVG and the first drawn on canvas.
// Variant-only members keep even 3,001 points off the canvas. An empty color_values list counts as
// absent, but an empty symbols list still selects the variant renderer, and show_regression alone
// does not leave the fast page.
INSTANTIATE_TEST_SUITE_P(Requests, ScatterRoute,
                         ::testing::Values(RouteCase{points_request(3001), Route::Canvas},
                                           RouteCase{points_request(3000), Route::FastSvg},
                                           RouteCase{points_request(3), Route::FastSvg},
                                           // Grouped plain requests reach the fast SVG page, which hands more than
                                           // 3,000 points on to the canvas page itself.
                                           RouteCase{points_request(3001, R"("color_groups":["a"])"), Route::Canvas},
                                           RouteCase{points_request(3001, R"("categories":["a"])"), Route::Canvas},
                                           RouteCase{points_request(3001, R"("categories2":["a"])"), Route::Variant},
                                           RouteCase{points_request(3001, R"("symbol":"square")"), Route::Variant},
                                           RouteCase{points_request(3001, R"("color_values":[1])"), Route::Variant},
                                           RouteCase{points_request(3, R"("color_values":[])"), Route::FastSvg},
                                           RouteCase{points_request(3001, R"("series":[[1,2]])"), Route::Variant},
                                           RouteCase{points_request(3, R"("symbols":[])"), Route::Variant},
                                           RouteCase{points_request(3, R"("variant":"basic")"), Route::Variant},
                                           RouteCase{points_request(3, R"("show_regression":true)"), Route::FastSvg},
                                           RouteCase{R"({"y":[1,2]})", Route::Empty},
                                           RouteCase{R"({"variant":"basic","y":[1,2]})", Route::Empty},
                                           RouteCase{R"(not json)", Route::Empty}));

TEST(ScatterEntry, ShowRegressionTurnsOnlyTheBasicVariantIntoRegression) {
    const auto has_curve = [](const std::string& request) {
        // The dash pattern, the round cap and the start of a path together identify the fitted
        // curve, so other dashed lines do not count.
        return tarn::html::page_text(&scatter::build, request)
                   .find("stroke-dasharray=\"6,4\" stroke-linecap=\"round\" d=\"M") != std::string::npos;
    };
    // Each entry ends in a comma because show_regression is appended straight after it. An unknown
    // variant name behaves like basic here, and the last entry names no variant at all.
    for (const char* variant : {R"("variant":"basic",)", R"("variant":"simple",)", R"("variant":"no such",)",
                                R"("categories2":["a","b","a"],)"}) {
        EXPECT_TRUE(has_curve(points_request(3, std::string(variant) + R"("show_regression":true)"))) << variant;
    }
    // A variant with a drawing of its own keeps it, and the flag adds no curve.
    EXPECT_FALSE(has_curve(points_request(3, R"("variant":"categorical","show_regression":true)")));
}

TEST(ScatterEntry, YWinsOverValuesAndLanguagePrefixesResolve) {
    const std::string page = tarn::html::page_text(
        &scatter::build, R"({"variant":"fr_labels","x":[1,2],"y":[5,6],"values":[9,9],"labels":["p","q"]})");
    // Only a labeled drawing writes texts with paint-order, so finding two of them shows that
    // "fr_labels" resolved to that variant.
    const auto texts = elements(page, "text", "paint-order");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "p");
    const auto groups = point_groups(
        tarn::html::page_text(&scatter::build, R"({"variant":"basic","x":[1,2],"y":[5,6],"values":[9,9]})"));
    ASSERT_EQ(groups.size(), 2u);
    // Had values won, this would read 9.00.
    EXPECT_EQ(groups[1]["data-y"], "6.00");
}

TEST(ScatterEntry, MaxPointsReducesTheListsOfTheFullLength) {
    std::string labels = "[";
    // Label i is the text of x value i, which lets the check below detect a label that was
    // separated from its point.
    for (int i = 0; i < 1000; ++i) labels += (i ? ",\"" : "\"") + std::to_string(i) + "\"";
    labels += "]";
    const std::string full = points_request(1000, R"("variant":"basic","max_points":100,"labels":)" + labels);
    const auto groups = point_groups(tarn::html::page_text(&scatter::build, full));
    ASSERT_EQ(groups.size(), 100u);
    for (const auto& g : groups) EXPECT_EQ(g["data-lbl"] + ".00", g["data-x"]);  // x stays with its label

    // With 999 x values only y is reduced: 100 points drawn, x from the start.
    std::string x = "[", y = "[";
    // x stops at 998 and so has 999 entries against 1,000 for y. Only lists as long as the full
    // point count are reduced.
    for (int i = 0; i < 1000; ++i) {
        if (i < 999) x += (i ? "," : "") + std::to_string(i);
        y += (i ? "," : "") + std::to_string(i % 7);
    }
    const auto short_x = point_groups(tarn::html::page_text(
        &scatter::build, R"({"variant":"basic","max_points":100,"x":)" + x + "],\"y\":" + y + "]}"));
    ASSERT_EQ(short_x.size(), 100u);
    // The second drawn point takes the second x, 1.00. Had x been thinned from 999 values to 100
    // as well, a larger value would stand here.
    EXPECT_EQ(short_x[1]["data-x"], "1.00");

    // A cap of 0 means no cap, and a cap equal to or above the number of points leaves the list
    // whole.
    for (const char* cap : {"0", "1000", "5000"})
        EXPECT_EQ(point_groups(tarn::html::page_text(
                                   &scatter::build,
                                   points_request(1000, std::string(R"("variant":"basic","max_points":)") + cap)))
                      .size(),
                  1000u)
            << cap;
}

TEST(ScatterEntry, SeriesAreNamedAndShareTheirReduction) {
    const std::string page = tarn::html::page_text(
        &scatter::build, R"({"x":[1,2,3],"series":[[1,2,3],[2,3,4],[3,4,5]],"series_names":["A","B"]})");
    // This fill colour picks out the legend names.
    const auto names = elements(page, "text", "fill=\"#475569\"");
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0].text, "A");
    EXPECT_EQ(names[1].text, "B");
    // The third series has no name in the request and gets one from its position, counted from 1.
    EXPECT_EQ(names[2].text, "S3");
    // The series holds 50 values, as many as x, so both are cut to the same 10 positions.
    const std::string reduced = tarn::html::page_text(
        &scatter::build,
        points_request(
            50,
            R"("series":[[)" +
                std::string(
                    "1,5,2,8,3,9,4,7,5,6,1,5,2,8,3,9,4,7,5,6,1,5,2,8,3,9,4,7,5,6,1,5,2,8,3,9,4,7,5,6,1,5,2,8,3,9,4,7,5,6") +
                R"(]],"max_points":10)"));
    EXPECT_EQ(point_groups(reduced).size(), 10u);
}

TEST(ScatterEntry, ColourGroupsStandInForEmptyCategories) {
    const std::string page = tarn::html::page_text(
        &scatter::build, R"({"variant":"categorical","x":[1,2],"y":[1,2],"categories":[],"color_groups":["a","b"]})");
    const auto groups = point_groups(page);
    ASSERT_EQ(groups.size(), 2u);
    // Group "b" is the second to appear and gets number 1. An empty categories list that blocked
    // color_groups would leave the points ungrouped.
    EXPECT_EQ(groups[1]["data-series"], "1");
    EXPECT_EQ(groups[1]["data-lbl"], "b");
}

TEST(ScatterEntry, PictureSizeDefaultsDifferByRoute) {
    // The frame reads left, top, width, height. With 700 given, the plot is 700 - 56 - 20 = 624
    // wide, and the height falls back to the variant page's default.
    EXPECT_EQ(tarn_test::data_tw(
                  tarn::html::page_text(&scatter::build, R"({"variant":"basic","x":[1,2],"y":[1,2],"width":700})")),
              "56,38,624,410");
    const std::string fast = tarn::html::page_text(&scatter::build, R"({"x":[1,2],"y":[1,2],"width":700})");
    // The fast page has a default height of its own, 540.
    EXPECT_NE(fast.find(R"(width="700" height="540")"), std::string::npos);
}

TEST(ScatterEntry, AFalseGridKeepsTheThreadDefault) {
    // This default outlives the call, so it is put back right after the page is drawn. The second
    // half of the test depends on it being false again.
    tarn::utils::GLOBAL_GRID = true;
    const std::string page =
        tarn::html::page_text(&scatter::build, R"({"variant":"basic","x":[1,2],"y":[1,2],"gridlines":false})");
    tarn::utils::GLOBAL_GRID = false;
    // Grid lines are written in both states and hidden by style, so no hidden line means that the
    // grid shows although the request said false.
    EXPECT_EQ(elements(page, "line", "display:none").size(), 0u);
    EXPECT_EQ(elements(tarn::html::page_text(&scatter::build, R"({"variant":"basic","x":[1,2],"y":[1,2]})"), "line",
                       "display:none")
                  .size(),
              11u);
}

}  // namespace
