// The canvas scatter page: groups, colours, packed points and the data part.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "services/plot/default/scatter/render_scatter_canvas.h"
#include "support/canvas_page_probe.h"

using tarn_test::decode_i16;
using tarn_test::quoted_items;
using tarn_test::script_value;

namespace {

using Names = std::vector<std::string_view>;
using Values = std::vector<double>;
using Texts = std::vector<std::string>;

struct Page {
    std::string html;
    std::vector<std::string> groups;  // packed text per group
    std::vector<std::string> colours;
    std::vector<std::string> names;
};

Page render(const Values& x, const Values& y, const Names& categories = {},
            const std::vector<std::uint32_t>& palette = {}, std::uint32_t colour = 0, std::int32_t width = 900,
            std::int32_t height = 540) {
    tarn::scatter::ScatterCanvasInput in;
    in.x = x;
    in.y = y;
    in.categories = categories;
    in.palette = palette;
    in.colour = colour;
    in.width = width;
    in.height = height;
    Page p;
    p.html = tarn::scatter::render_scatter_canvas_html_id(in).page;
    p.groups = quoted_items(script_value(p.html, "GD"));
    p.colours = quoted_items(script_value(p.html, "GC"));
    p.names = quoted_items(script_value(p.html, "GN"));
    return p;
}

TEST(ScatterCanvas, SingleModeColour) {
    const Values x = {1, 2}, y = {1, 2};
    EXPECT_EQ(render(x, y).colours, Texts{"#636efa"});
    EXPECT_EQ(render(x, y, {}, {0x112233, 0x445566}).colours, Texts{"#112233"});
    EXPECT_EQ(render(x, y, {}, {0x112233}, 0x1abcdef).colours, Texts{"#abcdef"});
    const Page p = render(x, y);
    EXPECT_EQ(p.names, Texts{});
    EXPECT_EQ(p.groups.size(), 1u);
    // No legend without group names: nothing listens for clicks.
    EXPECT_EQ(p.html.find(",lt=44,ng="), std::string::npos);
}

TEST(ScatterCanvas, HeaderOfTheDefaultSize) {
    const Page p = render({-12.345, 1}, {0, 0.125});
    EXPECT_NE(p.html.find("var pL=56,pT=36,pW=824,pH=456,W=900,H=540,minX=-12.35,minY=0.00,rX=13.35,rY=0.13,N=2;"
                          "var hidden={};"),
              std::string::npos);
    EXPECT_NE(p.html.find("var GL=0;"), std::string::npos);
    EXPECT_NE(p.html.find("ctx.fillText('n=2',pL+4,pT+pH-8);"), std::string::npos);
}

TEST(ScatterCanvas, OverlaysFindTheScalesAndTheSums) {
    const Page p = render({3, 1, 2}, {6, 2, 4});
    EXPECT_NE(p.html.find(" data-tw=\"56,36,824,456\" data-tw-layout=\"canvas\" data-vr=\"2,6\" data-xr=\"1,3\" "
                          "data-fit=\"3,2,4,2,4,8,1,3\" width="),
              std::string::npos);
}

TEST(ScatterCanvas, ValuesCloseTogetherAreLabelledApart) {
    // y spans 0.004: ticks 0.0008 apart take four decimals, the header its
    // exact numbers; x spans 2 and keeps two decimals.
    const Page small = render({1, 3}, {0.001, 0.005});
    EXPECT_NE(small.html.find("minX=1.00,minY=0.001,rX=2.00,rY=0.004,N=2;"), std::string::npos);
    EXPECT_NE(small.html.find("v.toFixed(4),pL-4,yp+3);"), std::string::npos);
    EXPECT_NE(small.html.find("v.toFixed(2),xp,pT+pH+14);"), std::string::npos);
    EXPECT_NE(small.html.find(").toFixed(2),yv=((1-(best[2]-pT)/pH)*rY+minY).toFixed(4);"), std::string::npos);
    EXPECT_NE(small.html.find(" data-td=\"4\""), std::string::npos);
    // Negative values and a spread of 0.05 read in two decimals, as before.
    const Page plain = render({-1, 3}, {-0.05, 0});
    EXPECT_NE(plain.html.find("minX=-1.00,minY=-0.05,rX=4.00,rY=0.05,N=2;"), std::string::npos);
    EXPECT_EQ(plain.html.find("toFixed(4)"), std::string::npos);
    EXPECT_EQ(plain.html.find("data-td"), std::string::npos);
}

TEST(ScatterCanvas, GroupsInOrderOfFirstAppearance) {
    const Values x = {0, 1, 2}, y = {0, 1, 2};
    const Page p = render(x, y, {"a", "b", "a"}, {}, 0xabcdef);
    EXPECT_EQ(p.names, (Texts{"a", "b"}));
    EXPECT_EQ(p.colours, (Texts{"#636efa", "#ef553b"}));  // the colour input plays no part
    EXPECT_EQ(decode_i16(p.groups[0]).size(), 4u);        // points 0 and 2
    EXPECT_EQ(decode_i16(p.groups[1]).size(), 2u);
    EXPECT_NE(p.html.find("var pL=56,pT=36,pW=654,"), std::string::npos);  // 170 pixels kept for the legend
    EXPECT_NE(p.html.find(",lx=722,lt=44,ng=2;"), std::string::npos);
    EXPECT_NE(p.html.find("ctx.arc(728,72,6,0,Math.PI*2)"), std::string::npos);  // second dot

    const Page wrap = render(x, y, {"a", "b", "c"}, {0x111111, 0x222222});
    EXPECT_EQ(wrap.colours, (Texts{"#111111", "#222222", "#111111"}));
}

TEST(ScatterCanvas, ShortAndLongCategoryLists) {
    const Values x = {0, 1, 2, 3}, y = {0, 1, 2, 3};
    const Page shorter = render(x, y, {"a", "b"});
    EXPECT_EQ(shorter.names, (Texts{"a", "b"}));
    EXPECT_EQ(decode_i16(shorter.groups[0]).size(), 6u);  // point 0 and the unnamed points 2 and 3
    const Page longer = render({0, 1}, {0, 1}, {"a", "a", "z"});
    EXPECT_EQ(longer.names, Texts{"a"});
}

TEST(ScatterCanvas, GroupedPositionsStayInsideThePlot) {
    // x spans 0..10 over pW = 654: the largest x packs at pW - 1, not pW.
    const Page p = render({0, 10, std::nan("")}, {0, 10, 5}, {"g", "g", "g"});
    EXPECT_EQ(decode_i16(p.groups[0]), (std::vector<int>{0, 455, 653, 0, 0, 228}));
    // A canvas too small for a plot box: every position is 0, no failure.
    const Page tiny = render({0, 10}, {0, 10}, {"g", "h"}, {}, 0, 100, 50);
    EXPECT_EQ(decode_i16(tiny.groups[0]), (std::vector<int>{0, 0}));
    EXPECT_EQ(decode_i16(tiny.groups[1]), (std::vector<int>{0, 0}));
}

TEST(ScatterCanvas, NamesCutTo22BytesInTheScriptOnly) {
    const std::string a = "abcdefghijklmnopqrstuv1";  // 23 bytes
    const std::string b = "abcdefghijklmnopqrstuv2";
    const std::string wide = "abcdefghijklmnopqrstu\xC3\xA9";  // 21 bytes and a two-byte character
    const Page p = render({0, 1, 2}, {0, 1, 2}, {a, b, wide});
    EXPECT_EQ(p.names, (Texts{"abcdefghijklmnopqrstuv", "abcdefghijklmnopqrstuv", "abcdefghijklmnopqrstu"}));
    EXPECT_EQ(p.groups.size(), 3u);
}

TEST(ScatterCanvas, EdgeInputs) {
    // All x equal: rX is 1e-12, written 0.00, and every x lands on the left edge.
    const Page flat = render({5, 5}, {1, 2});
    EXPECT_NE(flat.html.find(",rX=0.00,"), std::string::npos);
    EXPECT_EQ(decode_i16(flat.groups[0]), (std::vector<int>{0, 456, 0, 0}));
    // x longer than y: extents from all of x, only n points.
    const Page longer = render({0, 1, 100}, {0, 1});
    EXPECT_NE(longer.html.find("rX=100.00,rY=1.00,N=2;"), std::string::npos);
    // One point: both ranges are 1e-12; the point is at the bottom left.
    EXPECT_EQ(decode_i16(render({3}, {4}).groups[0]), (std::vector<int>{0, 456}));
    // Grouped with no points: one empty group, no colours, no names.
    const Page empty = render({}, {}, {"a"});
    EXPECT_EQ(empty.groups, Texts{""});
    EXPECT_EQ(empty.colours, Texts{});
    EXPECT_EQ(empty.names, Texts{});
}

TEST(ScatterCanvas, RegressionCurveWhenOneFits) {
    tarn::scatter::ScatterCanvasInput in;
    const Values one = {1};
    in.x = one;
    in.y = one;
    in.show_regression = true;
    EXPECT_EQ(tarn::scatter::render_scatter_canvas_html_id(in).page.find("setLineDash([8,4])"), std::string::npos);
    const Values x = {1, 2, 3}, y = {2, 4, 6};
    in.x = x;
    in.y = y;
    const std::string page = tarn::scatter::render_scatter_canvas_html_id(in).page;
    // From the bottom left to the top right of the plot.
    EXPECT_NE(page.find("ctx.setLineDash([8,4]);ctx.beginPath();ctx.moveTo(56,492);"), std::string::npos);
    EXPECT_NE(page.find("ctx.lineTo(880,36);ctx.stroke();ctx.setLineDash([]);"), std::string::npos);
}

TEST(ScatterCanvas, TextsReachTheScriptEscaped) {
    tarn::scatter::ScatterCanvasInput in;
    in.title = "it's </script>";
    in.x_label = "a\nb";
    const Names cats = {"<b>x</b>"};
    in.categories = cats;
    const std::string page = tarn::scatter::render_scatter_canvas_html_id(in).page;
    EXPECT_NE(page.find("ctx.fillText('it\\'s \\u003c/script>',W/2,22);"), std::string::npos);
    EXPECT_NE(page.find("ctx.fillText('a\\nb',pL+pW/2,H-4);"), std::string::npos);
    // The tooltip adds the group name as text, never as markup.
    EXPECT_NE(page.find("sp.textContent=name"), std::string::npos);
}

TEST(ScatterFamilyAdapter, FastPathDefaults) {
    tarn::records::NativeChartOpts o;
    const std::string page = tarn::scatter::render_scatter_family_native_id("", {}, {}, o).page;
    EXPECT_NE(page.find("var pL=56,pT=36,pW=824,pH=416,W=900,H=500,"), std::string::npos);
    EXPECT_EQ(quoted_items(script_value(page, "GC")), Texts{"#636efa"});
    EXPECT_NE(page.find("var GL=1;"), std::string::npos);
    EXPECT_EQ(page.find("setLineDash([8,4])"), std::string::npos);
    EXPECT_EQ(page.find(",lt=44,ng="), std::string::npos);
}

}  // namespace
