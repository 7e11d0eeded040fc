/*
 * Checks functions that add axis, grid, legend, flip and step settings to a finished HTML page by
 * comparing the returned text with literal fragments. The inserted scripts are not run, so a pass
 * shows what was written into the page and not what a browser draws. Style results are read
 * through head_block, script results by searching the whole page. The tests share no changing
 * state.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/plot/apply/axes.h"

namespace {

using namespace tarn::apply;

constexpr std::string_view PAGE = "<html><head></head><body><svg></svg></body></html>";

// Returns the text between the first opening and the first closing style tag, or an empty string
// when there is no opening tag. Both searches start at the top, so the input page must bring no
// style block of its own.
std::string head_block(const std::string& page) {
    const std::size_t a = page.find("<style>");
    const std::size_t b = page.find("</style>");
    // 7 is the length of the opening tag: with a at 12, the text starts at 19 and is b - 19
    // characters long.
    return a == std::string::npos ? std::string() : page.substr(a + 7, b - a - 7);
}

TEST(AxesAndLegend, StyleBlocks) {
    const std::pair<AxisStyle, const char*> cases[] = {
        {AxisStyle::NoX, ".tw-ax-x,.tw-xt,.tw-xl{display:none}"},
        {AxisStyle::Despine, ".tw-ax-x,.tw-ax-y{display:none!important}"},
        {AxisStyle::SparseGrid, "line.tw-gl{stroke-dasharray:4 4!important;stroke-opacity:.4!important}"},
        {AxisStyle::NoLegend, "g[data-legend]{display:none!important}"},
    };
    for (const auto& [which, block] : cases) EXPECT_EQ(head_block(apply_axis_style(std::string(PAGE), which)), block);
    const std::string grid = apply_grid_only(std::string(PAGE), true);
    EXPECT_EQ(head_block(grid), ".tw-gl{display:block!important;opacity:1!important}");
    // Equal x1 and x2 mean a vertical line, so with true passed the script picks 'none' for
    // vertical lines and 'block' for the others.
    EXPECT_NE(grid.find("l.getAttribute('x1')===l.getAttribute('x2')?'none':'block'"), std::string::npos);
}

TEST(AxesAndLegend, LegendPositions) {
    // Names match by exact case: "Top", an unknown name and an empty one all fall back to right.
    const std::pair<const char*, const char*> cases[] = {
        {"top", "\"top\""}, {"left", "\"left\""}, {"Top", "\"right\""}, {"center", "\"right\""}, {"", "\"right\""}};
    for (const auto& [position, written] : cases)
        EXPECT_NE(apply_legend(std::string(PAGE), position)
                      .find(std::string("<script>window.__tw_legend_pos__=") + written + ";{"),
                  std::string::npos)
            << position;
    // "none" builds no legend; its script only takes away one that an earlier
    // legend call built.
    const std::string none = apply_legend(std::string(PAGE), "none");
    EXPECT_EQ(head_block(none), "g[data-legend]{display:none!important}");
    EXPECT_NE(none.find("if(s&&s._twLegend)s._twLegend.undo();"), std::string::npos);
    EXPECT_EQ(none.find("__tw_legend_pos__"), std::string::npos);
    // A later legend acts as well as an earlier one: no script stops at a guard.
    const std::string twice = apply_legend(apply_legend(std::string(PAGE), "top"), "bottom");
    EXPECT_EQ(twice.find("if(window.__twleg__)return;"), std::string::npos);
    // Both scripts stay in call order, so the bottom assignment runs after the top one and its
    // value remains.
    EXPECT_LT(twice.find("__tw_legend_pos__=\"top\""), twice.find("__tw_legend_pos__=\"bottom\""));
}

TEST(AxesAndLegend, FlipActsOnThePageItselfNotOnItsFrames) {
    const std::string framed = "<html><head></head><body><iframe srcdoc=\"&lt;html&gt;&lt;body&gt;&lt;svg&gt;"
                               "&lt;/svg&gt;&lt;/body&gt;&lt;/html&gt;\"></iframe></body></html>";
    const std::string out = apply_flip(framed);
    EXPECT_NE(out.find("window.__twfl__=1;"), std::string::npos);
    // The frame's own body end is written with entities, so the search finds only the outer page's
    // closing tag. All text before the script must equal the input up to there, which shows the
    // srcdoc was left alone.
    EXPECT_EQ(out.substr(0, out.find("<script>")), framed.substr(0, framed.find("</body>")));
    EXPECT_TRUE(out.ends_with("</script></body></html>"));
}

TEST(AxesAndLegend, NiceStepText) {
    EXPECT_NE(apply_nice_x_axis(std::string(PAGE), 2.5).find("var step=2.5;"), std::string::npos);
    // An absent step becomes the script's null, not a number.
    EXPECT_NE(apply_nice_x_axis(std::string(PAGE), std::nullopt).find("var step=null;"), std::string::npos);
}

}  // namespace
