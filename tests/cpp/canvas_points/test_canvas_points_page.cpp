// The canvas point page: header numbers, markup and the adapter of the fast path.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "services/plot/canvas_points/canvas_points_page.h"
#include "support/page_probe.h"

namespace cp = tarn::canvas_points;
using tarn_test::count;
using tarn_test::elements;

namespace {

// The header statement of the page script, from "var pL=" to its ";".
std::string header(const std::string& page) {
    const std::size_t at = page.find("var pL=56,");
    return at == std::string::npos ? "" : page.substr(at, page.find(";function b64", at) - at + 1);
}

std::string packed(const std::string& page) {
    const std::size_t at = page.find("var PTS=b64('") + 13;
    return page.substr(at, page.find('\'', at) - at);
}

TEST(CanvasPointsPage, DefaultSizeHeader) {
    cp::CanvasPointsOpts o;
    o.title = "T";
    o.gridlines = true;
    const std::vector<double> xs = {0, 1, 2};
    const std::vector<double> ys = {10, 30, 20};
    const auto out = cp::render_canvas_points_html_id(o, xs, ys);
    EXPECT_EQ(header(out.page),
              "var pL=56,pT=36,pW=824,pH=416,W=900,H=500,minX=0.00,maxX=2.00,rX=2.00,minY=10.00,maxY=30.00,"
              "rY=20.00,N=3,MODE=1,GL=1,COLOR='#636efa',XL='',YL='';");
    // x 0, 1, 2 to 0, 412, 824; y 10, 30, 20 to 416, 0, 208: base64 of those i16 pairs.
    EXPECT_EQ(packed(out.page), "AACgAZwBAAA4A9AA");
    const auto canvas = elements(out.page, "canvas");
    ASSERT_EQ(canvas.size(), 1u);
    EXPECT_EQ(canvas[0]["id"], "twcv" + std::to_string(out.id));
    EXPECT_EQ(canvas[0]["aria-label"], "T");
    EXPECT_EQ(canvas[0]["style"], "display:block;cursor:grab;touch-action:none");
    // Canvas and tooltip are closed by tags of their own, so the tooltip stays
    // outside the canvas.
    EXPECT_NE(out.page.find("></canvas><div id=\"twtip" + std::to_string(out.id) + "\""), std::string::npos);
    EXPECT_NE(out.page.find("ctx.fillText('T',W/2,22);"), std::string::npos);
    EXPECT_NE(out.page.find("window['tw_push_" + std::to_string(out.id) + "']"), std::string::npos);
    EXPECT_NE(out.page.find("id=\"twp" + std::to_string(out.id) + "\""), std::string::npos);
}

TEST(CanvasPointsPage, ALineCarriesItsPlotBoxRangeAndValuesForTheOverlays) {
    struct Case {
        bool carries;
        std::vector<double> ys;
        std::string_view tw, vr, pts;
    };
    const Case cases[] = {
        {false, {10, 30, 20}, "<missing>", "<missing>", "<missing>"},
        {true, {10, 30, 20}, "56,36,824,416", "10.00,30.00", "10.00,30.00,20.00"},
        {true, {7, 7}, "56,36,824,416", "7.00,7.00", "7.00,7.00"},
        {true, {-1.234, 2.5}, "56,36,824,416", "-1.23,2.50", "-1.23,2.50"},
    };
    for (const Case& c : cases) {
        cp::CanvasPointsOpts o;
        o.carries_values = c.carries;
        std::vector<double> xs(c.ys.size());
        for (std::size_t i = 0; i < xs.size(); ++i) xs[i] = static_cast<double>(i);
        const auto out = cp::render_canvas_points_html_id(o, xs, c.ys);
        auto canvas = elements(out.page, "canvas");
        ASSERT_EQ(canvas.size(), 1u);
        EXPECT_EQ(canvas[0]["data-tw"], c.tw);
        EXPECT_EQ(canvas[0]["data-vr"], c.vr);
        EXPECT_EQ(canvas[0]["data-pts"], c.pts);
        // The picture itself is drawn from the packed points either way.
        EXPECT_EQ(packed(out.page).empty(), c.ys.empty());
    }
}

TEST(CanvasPointsPage, SmallCanvasKeepsItsSizeOverATenPixelPlot) {
    cp::CanvasPointsOpts o;
    o.width = 50;
    o.height = std::numeric_limits<std::int32_t>::min();
    const auto out = cp::render_canvas_points_html_id(o, {}, {});
    EXPECT_TRUE(header(out.page).starts_with("var pL=56,pT=36,pW=10,pH=10,W=50,H=-2147483648,"));
    EXPECT_EQ(elements(out.page, "canvas")[0]["width"], "50");
}

TEST(CanvasPointsPage, EmptyListsStillWriteAPage) {
    cp::CanvasPointsOpts o;
    const auto out = cp::render_canvas_points_html_id(o, {}, {});
    EXPECT_NE(header(out.page).find("minX=184467440737095516.15,maxX=-184467440737095516.15,rX=0.00,"
                                    "minY=184467440737095516.15,maxY=-184467440737095516.15,rY=0.00,N=0,"),
              std::string::npos);
    EXPECT_EQ(packed(out.page), "");
    // No title: the canvas is named "2D chart" and nothing draws a title.
    EXPECT_EQ(elements(out.page, "canvas")[0]["aria-label"], "2D chart");
    EXPECT_EQ(out.page.find("700 15px"), std::string::npos);
}

TEST(CanvasPointsPage, ExtentsFromTheWholeLists) {
    cp::CanvasPointsOpts o;
    std::vector<double> xs(5000), ys(4000, 1.0);
    for (std::size_t i = 0; i < xs.size(); ++i) xs[i] = static_cast<double>(i);
    const auto out = cp::render_canvas_points_html_id(o, xs, ys);
    EXPECT_NE(header(out.page).find("minX=0.00,maxX=4999.00,rX=4999.00,"), std::string::npos);
    EXPECT_NE(header(out.page).find(",N=4000,"), std::string::npos);
    EXPECT_EQ(packed(out.page).size(), 21336u);  // 16,000 bytes as base64
}

TEST(CanvasPointsPage, ConstantSeriesLiesOnTheBottomEdge) {
    cp::CanvasPointsOpts o;
    const std::vector<double> xs = {0, 1};
    const std::vector<double> ys = {7, 7};
    const auto out = cp::render_canvas_points_html_id(o, xs, ys);
    EXPECT_NE(header(out.page).find("minY=7.00,maxY=7.00,rY=0.00,"), std::string::npos);
    EXPECT_EQ(packed(out.page), "AACgATgDoAE=");  // (0, 416) and (824, 416)
}

TEST(CanvasPointsPage, ColourGridAndTextsInTheHeader) {
    cp::CanvasPointsOpts o;
    o.color = 0x0a0b0c;
    o.gridlines = false;
    o.mode = 0;
    o.title = "it's\n</script>";
    o.x_label = "a\\b";
    o.y_label = "q'";
    const auto out = cp::render_canvas_points_html_id(o, {}, {});
    EXPECT_NE(header(out.page).find(",MODE=0,GL=0,COLOR='#0a0b0c',XL='a\\\\b',YL='q\\'';"), std::string::npos);
    EXPECT_NE(out.page.find("ctx.fillText('it\\'s\\n\\u003c/script>',W/2,22);"), std::string::npos);
    EXPECT_EQ(count(out.page, "</script>"), count(out.page, "<script>"));
    EXPECT_EQ(elements(out.page, "canvas")[0]["aria-label"], "it&#39;s\n&lt;/script&gt;");
}

TEST(CanvasPointsPage, EveryPageTakesItsOwnId) {
    cp::CanvasPointsOpts o;
    const auto a = cp::render_canvas_points_html_id(o, {}, {});
    const auto b = cp::render_canvas_points_html_id(o, {}, {});
    EXPECT_NE(a.id, b.id);
    EXPECT_EQ(b.page.find("twcv" + std::to_string(a.id) + "\""), std::string::npos);
}

TEST(LineFamilyAdapter, RecordFieldsReachThePage) {
    tarn::records::NativeChartOpts o;
    o.width = 640;
    o.height = 300;
    o.x_label = "time";
    o.gridlines = false;
    const auto plain = cp::render_line_family_native_id("", {}, {}, o);
    EXPECT_TRUE(header(plain.page).starts_with("var pL=56,pT=36,pW=564,pH=216,W=640,H=300,"));
    EXPECT_NE(header(plain.page).find(",MODE=1,GL=0,COLOR='#636efa',XL='time',YL='';"), std::string::npos);
    o.color_hex = 0x123456;
    EXPECT_NE(header(cp::render_line_family_native_id("", {}, {}, o).page).find("COLOR='#123456'"), std::string::npos);
    // Only a line of points at their indices carries its values.
    const std::vector<double> ys = {5, 6, 7};
    const std::pair<std::vector<double>, std::string> lines[] = {
        {{0, 1, 2}, "5.00,6.00,7.00"}, {{0, 2, 4}, "<missing>"}, {{1, 2, 3}, "<missing>"}, {{0, 1, 2, 3}, "5.00,6.00,7.00"}};
    for (const auto& [xs, pts] : lines) {
        EXPECT_EQ(elements(cp::render_line_family_native_id("", xs, ys, o).page, "canvas")[0]["data-pts"], pts);
    }
    EXPECT_EQ(elements(plain.page, "canvas")[0]["data-pts"], "<missing>");
}

}  // namespace
