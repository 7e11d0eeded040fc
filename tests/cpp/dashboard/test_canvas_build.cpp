// The page of a canvas: its template, the layers each element lands in, the
// fitted chart frames, tooltip and group pieces, and escaping.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "services/plot/dashboard/canvas_build.h"
#include "services/plot/html/page_shell.h"

namespace {

#include "services/plot/dashboard/scripts/canvas_group_js.inc"

using namespace tarn::dashboard;

// A plain substring search over the whole page, so a part must carry enough of its surroundings to
// be found only where it is meant.
bool has(const std::string& page, std::string_view part) { return page.find(part) != std::string::npos; }

// The text between the first occurrences of `from` and `to` after it.
std::string between(const std::string& page, std::string_view from, std::string_view to) {
    const std::size_t a = page.find(from);
    // A missing start marker yields a text that no expectation here matches, so the comparison
    // fails visibly.
    if (a == std::string::npos) return "<missing>";
    const std::size_t b = page.find(to, a + from.size());
    // If `to` is not found, b is npos and the length becomes huge; substr cuts it at the end of
    // the page, so the rest of the page is returned.
    return page.substr(a + from.size(), b - a - from.size());
}

TEST(DashboardCanvasPage, AnEmptyCanvasIsTheBareTemplate) {
    // The counter is shared by all charts of the process, so only its change is checked, not its
    // value.
    const std::uint64_t before = tarn::hover::CHART_ID.load();
    const std::string page = build(Canvas::make(800, 600, "#0a0a0f"));
    EXPECT_EQ(tarn::hover::CHART_ID.load(), before + 1);  // a number is taken even without tooltips
    // The page is compared as a whole, so a change to the template, even in white space, has to be
    // repeated here. The canvas size appears in the root rule, in both svg layers and in the
    // script's W and H, and the colour stands in two rules.
    EXPECT_EQ(page,
              "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
              "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<style>\n"
              "*{box-sizing:border-box}\n"
              // The window rules hold only where the canvas is the page itself.
              ":root:has(>body>#tw-canvas-root,>body>.tw-cv-tips>#tw-canvas-root),"
              "body:has(>#tw-canvas-root,>.tw-cv-tips>#tw-canvas-root){margin:0;padding:0;overflow:hidden;"
              "background:#0a0a0f;width:100%;height:100%;display:flex;align-items:center;justify-content:center}\n"
              "#tw-canvas-root{position:relative;width:800px;height:600px;flex-shrink:0;overflow:hidden;"
              "background:#0a0a0f;transform-origin:center}\n"
              ".tw-cv{position:absolute;top:0;left:0}\n</style>\n</head>\n<body>\n<div id=\"tw-canvas-root\">\n"
              "<svg class=\"tw-cv\" style=\"z-index:0;pointer-events:none\" width=\"800\" height=\"600\" "
              "xmlns=\"http://www.w3.org/2000/svg\">\n<defs></defs>\n</svg>\n"
              "<svg class=\"tw-cv\" style=\"z-index:9999;pointer-events:none\" width=\"800\" height=\"600\" "
              "xmlns=\"http://www.w3.org/2000/svg\">\n<defs></defs>\n</svg>\n</div>\n"
              "<script>(function(){var W=800,H=600,me=document.currentScript,p=me&&me.previousElementSibling,"
              "root=p&&(p.id==='tw-canvas-root'?p:p.querySelector('#tw-canvas-root'))||"
              "document.getElementById('tw-canvas-root'),host=root.parentNode;"
              "if(host.classList.contains('tw-cv-tips'))host=host.parentNode;var alone=host===document.body,"
              "st=root.style;function fit(){if(alone){var vw=window.innerWidth||document.documentElement.clientWidth||W;"
              "var vh=window.innerHeight||document.documentElement.clientHeight||H;var s=Math.min(vw/W,vh/H,1);"
              "if(!isFinite(s)||s<=0)s=1;st.transform='scale('+s+')';return;}st.width=W+'px';st.height=H+'px';"
              "st.transform='none';st.margin='0';var cs=getComputedStyle(host),aw=host.clientWidth-"
              "(parseFloat(cs.paddingLeft)||0)-(parseFloat(cs.paddingRight)||0),s=Math.min(aw/W,1);"
              "if(!isFinite(s)||s<=0)s=1;st.transformOrigin='0 0';st.transform='scale('+s+')';"
              "st.marginRight=(W*s-W)+'px';st.marginBottom=(H*s-H)+'px';}fit();"
              "window.addEventListener('resize',fit,{passive:true});})();</script>\n</body>\n</html>");
}

TEST(DashboardCanvasPage, ElementsLandInTheirLayers) {
    Canvas c = Canvas::make(100, 100, "");
    // Only this circle is given a layer. The other one keeps its default and is expected in the
    // upper svg.
    El::Circle back;
    back.layer = Layer::Bg;
    back.name = "back";
    El::Circle front;
    front.name = "front";
    El::GradDef lin;
    lin.id = "lin";
    El::RadialGradDef rad;
    rad.id = "rad";
    El::Wedge wedge;
    wedge.group = "w";
    // The upper circle is appended before the lower one, so the layer and not the order of
    // appending must decide where each goes. Linear gradients are expected in the defs of the
    // lower svg and radial ones in those of the upper.
    for (const El& el : {El(front), El(lin), El(back), El(rad), El(wedge)}) c.append(el);
    const std::string page = build(c);
    // The z-index picks the svg, and the first closing tag after it ends the slice, so nothing
    // from the other layer can satisfy the checks.
    const std::string bg = between(page, "z-index:0;", "</svg>");
    const std::string fg = between(page, "z-index:9999;", "</svg>");
    EXPECT_TRUE(has(bg, "data-tw-name=\"back\""));
    EXPECT_TRUE(has(between(bg, "<defs>", "</defs>"), "<linearGradient id=\"lin\""));
    EXPECT_TRUE(has(fg, "data-tw-name=\"front\""));
    EXPECT_TRUE(has(between(fg, "<defs>", "</defs>"), "<radialGradient id=\"rad\""));
    EXPECT_FALSE(has(page, "tw-sat-pulse"));  // a grouped wedge alone needs no group script
    EXPECT_FALSE(has(page, "twp"));
    // Element 0 is the upper circle, changed in place. Giving a circle a group is what brings in
    // the pulse animation and the group script, which the grouped wedge did not.
    c.elements[0].as<El::Circle>()->group = "g";
    EXPECT_TRUE(has(build(c), "@keyframes tw-sat-pulse"));
    EXPECT_TRUE(has(build(c), CANVAS_GROUP_JS));
}

// The box given to the chart on the canvas, the size its page was drawn for, and the frame style
// that should follow from both.
struct FitCase {
    double w, h, native_w, native_h;
    const char* frame_style;
};

class DashboardChartFrames : public ::testing::TestWithParam<FitCase> {};

TEST_P(DashboardChartFrames, PageScaledToFitAndCentred) {
    Canvas c = Canvas::make(1000, 1000, "");
    El::Chart chart;
    chart.w = GetParam().w, chart.h = GetParam().h;
    chart.native_w = GetParam().native_w, chart.native_h = GetParam().native_h;
    c.append(chart);
    // The slice runs from the fixed opening of the frame to its srcdoc, so the complete style is
    // compared, including the order of its properties.
    EXPECT_EQ(between(build(c), "<iframe scrolling=\"no\" allowtransparency=\"true\" style=\"", "\" srcdoc="),
              GetParam().frame_style);
}

// An 800 by 600 page in a 400 by 400 box takes the smaller ratio, 0.5. Its height shrinks to 300,
// and the 100 left over is split, giving top 50. Width and height keep the page's own size because
// the transform does the shrinking. A NaN or negative page size falls back to the box, hence scale
// 1.
INSTANTIATE_TEST_SUITE_P(
    Frames, DashboardChartFrames,
    ::testing::Values(FitCase{400, 400, 800, 600,
                              "position:absolute;left:0.00px;top:50.00px;width:800.00px;height:600.00px;border:none;"
                              "background:transparent;display:block;overflow:hidden;transform:scale(0.50000000);"
                              "transform-origin:top left;"},
                      FitCase{300, 200, 300, 200,
                              "position:absolute;left:0.00px;top:0.00px;width:300.00px;height:200.00px;border:none;"
                              "background:transparent;display:block;overflow:hidden;transform:scale(1.00000000);"
                              "transform-origin:top left;"},
                      FitCase{300, 200, NAN, -5,
                              "position:absolute;left:0.00px;top:0.00px;width:300.00px;height:200.00px;border:none;"
                              "background:transparent;display:block;overflow:hidden;transform:scale(1.00000000);"
                              "transform-origin:top left;"}));

TEST(DashboardCanvasPage, BlockStyleAndAttributes) {
    Canvas c = Canvas::make(100, 100, "");
    El::Image img;
    img.src = "data:x\"y";
    // Rotation 0.001 and opacity 0.9999 are the last values still treated as none: the expected
    // style ends right after overflow, with no transform or opacity.
    img.x = 1, img.y = 2, img.w = 3, img.h = 4, img.rotation = 0.001, img.opacity = 0.9999;
    c.append(img);
    std::string page = build(c);
    EXPECT_TRUE(has(page, "<div style=\"position:absolute;left:1.00px;top:2.00px;width:3.00px;height:4.00px;"
                          "overflow:hidden;\">\n<img src=\"data:x&quot;y\" "));
    // Just past both limits. The rotation is negative, so its magnitude must be what counts, and
    // 0.99989 is written with four decimals as 0.9999.
    img.rotation = -0.0011, img.opacity = 0.99989, img.clip = "circle", img.name = "pic", img.group = "g\"";
    c.elements[0] = img;
    page = build(c);
    // With a group and a name set, the block also carries its position and size as data
    // attributes, which the first page did not have. The quote in the group name must become an
    // entity, or it would end the attribute early.
    EXPECT_TRUE(has(page, "overflow:hidden;clip-path:circle(50%);-webkit-clip-path:circle(50%);"
                          "transform:rotate(-0.0011deg);transform-origin:center;opacity:0.9999;\" "
                          "data-tw-grp=\"g&quot;\" data-tw-name=\"pic\" data-tw-x=\"1.00\" data-tw-y=\"2.00\" "
                          "data-tw-w=\"3.00\" data-tw-h=\"4.00\">"));
}

TEST(DashboardCanvasPage, ChartPagesAreEscapedIntoTheirFrames) {
    Canvas c = Canvas::make(100, 100, "");
    El::Chart chart;
    chart.html = "<p title=\"a&b\">x</p>";
    c.append(chart);
    // The page sits inside a quoted attribute, so its quotes, ampersands and angle brackets are
    // turned into entities. The browser decodes them once and gets the original page back.
    EXPECT_TRUE(has(build(c), "srcdoc=\"&lt;p title=&quot;a&amp;b&quot;&gt;x&lt;/p&gt;\"></iframe>"));
}

TEST(DashboardCanvasPage, TextsCannotLeaveTheirPlace) {
    // The background is written into the style block, where the semicolon or brace would end the
    // rule and the closing tag would end the block.
    Canvas c = Canvas::make(10, 10, "red;}</style><script>alert(1)</script>");
    c.custom_css.emplace_back("a\"]{} b", "fill:red");
    c.custom_css.emplace_back("", "circle{opacity:.5}");
    const std::string page = build(c);
    // The page has a script of its own, so the check looks for the exact sequence from the colour
    // instead of any script tag.
    EXPECT_FALSE(has(page, "</style><script>alert"));
    // The special characters become CSS hex escapes. The space after each one ends the escape, so
    // it belongs to the output and must not be trimmed.
    EXPECT_TRUE(has(page, "background:red\\3b \\7d \\3c /style>"));
    // The name goes into a quoted attribute selector with its quote and braces escaped. Two spaces
    // follow 7d: one ends the escape and the other is from the name. The second entry stands as
    // written, without a selector around it.
    EXPECT_TRUE(has(page, "[data-tw-name=\"a\\22 ]\\7b \\7d  b\"]{fill:red}\ncircle{opacity:.5}\n</style>"));
}

TEST(DashboardCanvasPage, TooltipsBringTheCardStyleWrapperAndScript) {
    Canvas c = Canvas::make(10, 10, "");
    El::Circle dot;
    // The index points into the canvas's list of tips, so it refers to the slot pushed below.
    dot.tip_idx = 0;
    c.append(dot);
    tarn::hover::HoverSlot slot;
    slot.title = "</script>";
    c.tips.push_back(slot);
    c.custom_js.push_back("window.a=1");
    c.custom_js.push_back("window.b=2");
    const std::string page = build(c);
    // build takes the current number and moves the counter on, so the page's own number is one
    // less. It has to be read after build and before another page is built.
    const std::string id = std::to_string(tarn::hover::CHART_ID.load() - 1);
    EXPECT_TRUE(has(page, std::string(tarn::hover::TOOLTIP_STYLE) + "</style>"));
    // With display:contents the wrapper makes no box of its own, so the canvas is laid out as if
    // it were a direct child of the body.
    EXPECT_TRUE(has(page, "<body>\n<div id=\"twp" + id + "\" class=\"tw-cv-tips\" style=\"display:contents\"><div id=\"tw-canvas-root\">"));
    // The wrapper must close just before the fitting script, because that script finds the canvas
    // through the element in front of it and looks inside if that is the wrapper.
    EXPECT_TRUE(has(page, "</div>\n</div><script>(function(){var W="));
    EXPECT_TRUE(has(page, "getElementById('twp" + id + "')"));
    EXPECT_TRUE(has(page, "var data=[{\"title\":\"\\u003c/script>\",\"kv\":[]}];"));
    // Each custom script gets its own element, in the order they were added and after the built-in
    // ones.
    EXPECT_TRUE(has(page, "})();</script>\n<script>window.a=1</script>\n<script>window.b=2</script>\n</body>\n</html>"));
}

TEST(DashboardCanvasPage, DevPageCarriesTheEditorIntoEveryDocument) {
    Canvas c = Canvas::make(10, 10, "");
    El::Chart chart;
    // The inner page has no script itself, so an escaped script tag in the result can only come
    // from the editor.
    chart.html = "<html><body>inner</body></html>";
    c.append(chart);
    const std::string page = dev(c);
    EXPECT_TRUE(has(page, "window.__twcvdev__"));
    EXPECT_TRUE(has(page, "&lt;script&gt;"));  // the editor also went into the framed page
    // In the outer page the editor comes last, directly before the body closes, when the elements
    // above it already exist.
    EXPECT_TRUE(page.ends_with("</script></body>\n</html>"));
}

}  // namespace
