// The firehose stream chart: builder settings and the page it writes.
#include <gtest/gtest.h>

#include <string>

#include "services/plot/default/firehose/build.h"
#include "services/plot/default/firehose/render_firehose.h"
#include "services/plot/html/page.h"
#include "services/plot/utils/style_defaults.h"
#include "support/canvas_page_probe.h"
#include "support/page_probe.h"

// The page of the firehose builder for `request`.
std::string build_firehose_chart(std::string_view request) {
    return tarn::html::page_text(&tarn::firehose::build_firehose_chart, request);
}
using tarn_test::count;
using tarn_test::elements;
using tarn_test::script_value;

namespace {

bool has(const std::string& page, std::string_view text) { return page.find(text) != std::string::npos; }

TEST(Firehose, Defaults) {
    // The grid default is a global shared by the tests in this process. It is put back before the
    // first check, so a failing ASSERT can't leave it changed.
    const bool saved = tarn::utils::GLOBAL_GRID;
    tarn::utils::GLOBAL_GRID = false;
    const std::string page = build_firehose_chart("{}");
    tarn::utils::GLOBAL_GRID = saved;
    // The plot is the 900 by 300 canvas less 56 and 20 across and 36 and 48 down.
    EXPECT_TRUE(has(page, "var pL=56,pT=36,pW=824,pH=216,W=900,H=300,minV=0.00,maxV=100.00,AX=pH;"));
    EXPECT_TRUE(has(page, "bgx.fillText('cap=2000',pL+4,pT+pH-8);"));
    EXPECT_EQ(script_value(page, "CAP", ','), "2000");
    EXPECT_TRUE(has(page, "gl.uniform4f(uColor,0.20,0.42,0.86,1.0);"));
    EXPECT_FALSE(has(page, "bgx.strokeStyle='#e2e8f0'"));  // no grid
    EXPECT_FALSE(has(page, "700 14px"));                   // no title on the canvas
    const auto canvases = elements(page, "canvas");
    ASSERT_EQ(canvases.size(), 2u);
    EXPECT_EQ(canvases[0]["width"] + "x" + canvases[0]["height"], "900x300");
    EXPECT_EQ(canvases[1]["style"], "display:block;position:absolute;left:0;top:0");
    EXPECT_TRUE(has(page, "</canvas><canvas id=\"twfhgl"));
    EXPECT_TRUE(has(page, "if(!gl){live.textContent='WebGL2 unavailable';return;}"));
    // The hooks come after the fallback's return, so a page without WebGL2 has none.
    EXPECT_GT(page.find("window['tw_push_"), page.find("WebGL2 unavailable"));
}

TEST(Firehose, CapacityIsClamped) {
    // Values are held between 2 and 200000, but a negative one is not raised to 2: it gives the
    // default of 2000.
    const std::pair<const char*, const char*> cases[] = {{R"({"capacity":0})", "2"},
                                                         {R"({"capacity":1})", "2"},
                                                         {R"({"capacity":7})", "7"},
                                                         {R"({"capacity":1000000})", "200000"},
                                                         {R"({"capacity":-5})", "2000"}};
    for (const auto& [request, cap] : cases)
        EXPECT_EQ(script_value(build_firehose_chart(request), "CAP", ','), cap) << request;
}

TEST(Firehose, RangeNeverEmpty) {
    // The default maximum of 100 lies below this minimum, so it is raised to 150. Both ends may be
    // equal but never reversed.
    EXPECT_TRUE(has(build_firehose_chart(R"({"min_val":150})"), "minV=150.00,maxV=150.00,"));
    EXPECT_TRUE(has(build_firehose_chart(R"({"min_val":5,"max_val":5})"), "minV=5.00,maxV=5.00,"));
    EXPECT_TRUE(has(build_firehose_chart(R"({"min_val":-12.345,"max_val":3})"), "minV=-12.35,maxV=3.00,"));
}

TEST(Firehose, SizeColourGridAndTitle) {
    const std::string small = build_firehose_chart(R"({"width":50,"height":60})");
    // The margins alone exceed this size, so the plot falls back to 10 by 10 while W and H keep
    // the request.
    EXPECT_TRUE(has(small, "pW=10,pH=10,W=50,H=60,"));
    const std::string page =
        build_firehose_chart(R"({"title":"a'b\\c\nd</script>","color_hex":16744448,"gridlines":true})");
    // 16744448 is 0xff8000, and each channel is divided by 255: 255 gives 1.00, 128 gives 0.50 and
    // 0 gives 0.00.
    EXPECT_TRUE(has(page, "gl.uniform4f(uColor,1.00,0.50,0.00,1.0);"));
    EXPECT_TRUE(has(page, "bgx.fillText('a\\'b\\\\c\\nd\\u003c/script>',W/2,22);"));
    EXPECT_EQ(count(page, "</script>"), count(page, "<script>"));
    // Four grid lines at the quarter heights, drawn before the axes.
    EXPECT_LT(page.find("for(var i=1;i<=4;i++)"), page.find("bgx.strokeStyle='#cbd5e1'"));
}

}  // namespace
