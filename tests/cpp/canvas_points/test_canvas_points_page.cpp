// The canvas point page: header numbers, markup and the adapter of the fast path.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "kit/base64.h"
#include "services/plot/canvas_points/canvas_points_page.h"
#include "support/page_probe.h"

namespace cp = tarn::canvas_points;
using tarn_test::count;
using tarn_test::elements;

namespace {

// The header statement of the page script, from "var pL=" to its ";".
std::string header(const std::string& page) {
    // The cut is made at ";function b64" and not at the first semicolon, because a label in the
    // header may hold one itself. A page without the statement gives "", which fails the caller's
    // comparison without an exception.
    const std::size_t at = page.find("var pL=56,");
    return at == std::string::npos ? "" : page.substr(at, page.find(";function b64", at) - at + 1);
}

std::string packed(const std::string& page) {
    // 13 is the length of the search text, so the result runs from behind the opening quote to the
    // next quote; base64 has no quote of its own. Meant for pages that hold this statement, which
    // a page of carried values does not.
    const std::size_t at = page.find("var PTS=b64('") + 13;
    return page.substr(at, page.find('\'', at) - at);
}

// The margins take 76 pixels of the width and 84 of the height: 900 - 76 = 824 and 500 - 84 = 416.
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

// The values a line page carries, decoded, and their form: "f4" or "f8"
// (float32 or float64), "dK" (whole numbers of K decimals), "" when the page
// carries none.
std::pair<std::string, std::vector<double>> carried(const std::string& page) {
    const std::size_t at = page.find("var VALS=b64v('");
    if (at == std::string::npos) return {"", {}};
    // 15 is the length of the search text. Behind the closing quote come a comma and the arguments
    // up to ")": an ending of ',4,3) gives "4,3" and so the form "d3".
    const std::size_t from = at + 15, to = page.find('\'', from), close = page.find(')', to);
    const std::string args = page.substr(to + 2, close - to - 2);
    const std::string form = args == "4" ? "f4" : args == "8" ? "f8" : args.starts_with("4,") ? "d" + args.substr(2) : "?";
    const std::optional<std::string> bytes = tarn::kit::base64_decode(std::string_view(page).substr(from, to - from));
    const std::size_t width = form == "f8" ? 8 : 4;
    std::vector<double> out;
    for (std::size_t i = 0; bytes && i + width <= bytes->size(); i += width) {
        if (form == "f8") {
            double d;
            std::memcpy(&d, bytes->data() + i, 8);
            out.push_back(d);
        } else if (form == "f4") {
            float f;
            std::memcpy(&f, bytes->data() + i, 4);
            // Widening a float to double is exact, so 0.1f reads back as 0.10000000149011612 and
            // equals the value that went in.
            out.push_back(f);
        } else {
            std::int32_t q;
            std::memcpy(&q, bytes->data() + i, 4);
            // Whole numbers have no NaN, so the smallest 32-bit value marks it. Otherwise -1234 in
            // form d3 gives -1234 / 1000 = -1.234.
            out.push_back(q == std::numeric_limits<std::int32_t>::min() ? std::nan("")
                                                                         : q / std::pow(10.0, std::stoi(form.substr(1))));
        }
    }
    return {form, out};
}

// The same values, a NaN matching a NaN; a zero's sign aside (the decimal
// form reads a negative zero back as 0).
bool same_values(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // NaN differs even from itself, so the places of NaN are compared first and `!=` is left
        // for pairs of numbers.
        if (std::isnan(a[i]) != std::isnan(b[i])) return false;
        if (!std::isnan(a[i]) && a[i] != b[i]) return false;
    }
    return true;
}

TEST(CanvasPointsPage, ALineCarriesItsPlotBoxRangeAndEveryValueWholeOnce) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        bool carries;
        std::vector<double> ys;
        // `tw` is the plot box as left, top, width and height. `vr` is the smallest and largest
        // value with NaN left out: {nan, 0.5} gives "0.5,0.5".
        std::string_view tw, vr;
        std::string form;  // "": packed points, no values
    };
    // The values decide the form. Few decimals give 32-bit whole numbers: 0.00101 in d5 is 101.
    // For 1e6 and 0.0001, four decimals would need 10,000,000,000, which is too large, so floating
    // point takes over: f4 where each value is exactly a float32, as 3e9 and 0.5 are, otherwise
    // f8, as 0.0001 is not.
    const Case cases[] = {
        {false, {10, 30, 20}, "<missing>", "<missing>", ""},
        {true, {10, 30, 20}, "56,36,824,416", "10,30", "d0"},
        {true, {7, 7}, "56,36,824,416", "7,7", "d0"},
        {true, {-5}, "56,36,824,416", "-5,-5", "d0"},
        {true, {-1.234, 2.5}, "56,36,824,416", "-1.234,2.5", "d3"},
        // Small values keep every digit, and so does their range.
        {true, {0.00101, 0.00099, 0.001}, "56,36,824,416", "0.00099,0.00101", "d5"},
        {true, {nan, 0.5}, "56,36,824,416", "0.5,0.5", "d1"},
        // Whole numbers of the first value's decimals grown past 32 bits by a later one's.
        {true, {1e6, 0.0001}, "56,36,824,416", "0.0001,1000000", "f8"},
        {true, {3e9, 0.5}, "56,36,824,416", "0.5,3000000000", "f4"},
        {true, {static_cast<double>(0.1f), -2}, "56,36,824,416", "-2,0.10000000149011612", "f4"},
        {true, {1e12 + 0.5, -0.0, 3}, "56,36,824,416", "-0,1000000000000.5", "f8"},
        {true, {-0.0, 0.25}, "56,36,824,416", "-0,0.25", "d2"},
        {true, {0.1 + 0.2, 1}, "56,36,824,416", "0.30000000000000004,1", "f8"},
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
        EXPECT_FALSE(canvas[0].has("data-pts"));
        const auto [form, values] = carried(out.page);
        EXPECT_EQ(form, c.form) << c.vr;
        // Either the values, whole, or the packed points: never both.
        if (!c.form.empty()) {
            EXPECT_TRUE(same_values(values, c.ys)) << c.vr;
            EXPECT_EQ(out.page.find("var PTS=b64('"), std::string::npos);
        } else {
            EXPECT_FALSE(packed(out.page).empty());
        }
    }
}

TEST(CanvasPointsPage, SmallCanvasKeepsItsSizeOverATenPixelPlot) {
    cp::CanvasPointsOpts o;
    // 50 - 76 is negative, and the smallest 32-bit height less 84 does not even fit in 32 bits.
    // Both plot sides are held at 10, while W and H are written as given.
    o.width = 50;
    o.height = std::numeric_limits<std::int32_t>::min();
    const auto out = cp::render_canvas_points_html_id(o, {}, {});
    EXPECT_TRUE(header(out.page).starts_with("var pL=56,pT=36,pW=10,pH=10,W=50,H=-2147483648,"));
    EXPECT_EQ(elements(out.page, "canvas")[0]["width"], "50");
}

TEST(CanvasPointsPage, EmptyListsStillWriteAPage) {
    cp::CanvasPointsOpts o;
    const auto out = cp::render_canvas_points_html_id(o, {}, {});
    // Without points the minimum is written above the maximum, and the range is 0.00 rather than
    // their negative difference. Code that reads the header has to look at N before it uses the
    // extents.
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
    // With unequal lists the shorter one sets N, but the extent of x still covers all 5000
    // entries: maxX is 4999, though the last point drawn lies at 3999.
    std::vector<double> xs(5000), ys(4000, 1.0);
    for (std::size_t i = 0; i < xs.size(); ++i) xs[i] = static_cast<double>(i);
    const auto out = cp::render_canvas_points_html_id(o, xs, ys);
    EXPECT_NE(header(out.page).find("minX=0.00,maxX=4999.00,rX=4999.00,"), std::string::npos);
    EXPECT_NE(header(out.page).find(",N=4000,"), std::string::npos);
    // 4000 points of two 16-bit numbers each; 16,000 / 3 rounds up to 5334 groups of four
    // characters, which is 21,336.
    EXPECT_EQ(packed(out.page).size(), 21336u);  // 16,000 bytes as base64
}

TEST(CanvasPointsPage, ConstantSeriesLiesOnTheBottomEdge) {
    cp::CanvasPointsOpts o;
    const std::vector<double> xs = {0, 1};
    const std::vector<double> ys = {7, 7};
    const auto out = cp::render_canvas_points_html_id(o, xs, ys);
    // The header states the zero range as it is, while the packing takes it as 1e-12: (7 - 7) /
    // 1e-12 is still 0, the bottom edge at 416.
    EXPECT_NE(header(out.page).find("minY=7.00,maxY=7.00,rY=0.00,"), std::string::npos);
    EXPECT_EQ(packed(out.page), "AACgATgDoAE=");  // (0, 416) and (824, 416)
}

TEST(CanvasPointsPage, ValuesCloseTogetherAreLabelledApart) {
    cp::CanvasPointsOpts o;
    o.carries_values = true;
    const std::vector<double> xs = {0, 1, 2};
    const std::vector<double> small = {0.001, 0.003, 0.002};
    const auto out = cp::render_canvas_points_html_id(o, xs, small);
    // y: a spread of 0.002, ticks 0.0004 apart: four decimals, exact numbers.
    EXPECT_NE(header(out.page).find("minX=0.00,maxX=2.00,rX=2.00,minY=0.001,maxY=0.003,rY=0.002,"),
              std::string::npos);
    // x spans 2 and keeps the two-decimal call, so `dx` is passed alone; y passes its own count.
    // At two decimals 0.001 and 0.003 would both read 0.00.
    EXPECT_NE(out.page.find("ctx.fillText(fmt(dx),sx,pT+pH+14);"), std::string::npos);
    EXPECT_NE(out.page.find("ctx.fillText(fmt(dy,4),pL-6,sy+3);"), std::string::npos);
    EXPECT_NE(out.page.find("fmt(dx)+'</b>, '+fmt(dy,4);"), std::string::npos);
    EXPECT_NE(out.page.find("function fmt(v,d){"), std::string::npos);
    EXPECT_EQ(elements(out.page, "canvas")[0]["data-td"], "4");
    // A spread that two decimals tell apart writes the page as it was.
    const std::vector<double> plain = {-40, 10, 12.5};
    // A spread of 52.5 needs no extra decimals: `fmt` is back to one parameter and the canvas has
    // no data-td, so a missing attribute goes with two decimals.
    const auto wide = cp::render_canvas_points_html_id(o, xs, plain);
    EXPECT_NE(header(wide.page).find("minY=-40.00,maxY=12.50,rY=52.50,"), std::string::npos);
    EXPECT_NE(wide.page.find("ctx.fillText(fmt(dy),pL-6,sy+3);"), std::string::npos);
    EXPECT_NE(wide.page.find("function fmt(v){"), std::string::npos);
    EXPECT_EQ(wide.page.find("data-td"), std::string::npos);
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
    // The same title in an attribute takes HTML escapes instead of script ones; the newline stays
    // as it is.
    EXPECT_EQ(elements(out.page, "canvas")[0]["aria-label"], "it&#39;s\n&lt;/script&gt;");
}

TEST(CanvasPointsPage, EveryPageTakesItsOwnId) {
    cp::CanvasPointsOpts o;
    const auto a = cp::render_canvas_points_html_id(o, {}, {});
    const auto b = cp::render_canvas_points_html_id(o, {}, {});
    EXPECT_NE(a.id, b.id);
    // The quote at the end matters: without it, id 1 would also be found in an id such as twcv12.
    EXPECT_EQ(b.page.find("twcv" + std::to_string(a.id) + "\""), std::string::npos);
}

TEST(LineFamilyAdapter, RecordFieldsReachThePage) {
    tarn::records::NativeChartOpts o;
    o.width = 640;
    o.height = 300;
    o.x_label = "time";
    o.gridlines = false;
    // The same margins as on the default page: 640 - 76 = 564 and 300 - 84 = 216. No colour is set
    // yet, so the default one is expected.
    const auto plain = cp::render_line_family_native_id("", {}, {}, o);
    EXPECT_TRUE(header(plain.page).starts_with("var pL=56,pT=36,pW=564,pH=216,W=640,H=300,"));
    EXPECT_NE(header(plain.page).find(",MODE=1,GL=0,COLOR='#636efa',XL='time',YL='';"), std::string::npos);
    o.color_hex = 0x123456;
    EXPECT_NE(header(cp::render_line_family_native_id("", {}, {}, o).page).find("COLOR='#123456'"), std::string::npos);
    // Only a line of points at their indices carries its values.
    const std::vector<double> ys = {5, 6, 7};
    // `ys` has three values, so just three x positions count: {0, 1, 2, 3} carries them in spite
    // of its extra entry, while {1, 2, 3} has the right steps but starts at 1.
    const std::pair<std::vector<double>, bool> lines[] = {
        {{0, 1, 2}, true}, {{0, 2, 4}, false}, {{1, 2, 3}, false}, {{0, 1, 2, 3}, true}};
    for (const auto& [xs, carries] : lines) {
        const auto [form, values] = carried(cp::render_line_family_native_id("", xs, ys, o).page);
        EXPECT_EQ(values, carries ? ys : std::vector<double>{});
    }
    EXPECT_EQ(carried(plain.page).first, "");
}

}  // namespace
