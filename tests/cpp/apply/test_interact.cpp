/*
 * Checks the edits that make a chart interactive, mostly through a table: each row wraps one edit
 * as a function from page to page, and a single test puts all rows through the same rules on a
 * plain page, a page with an embedded page, and a page with no anchors. The remaining tests cover
 * what differs between edits, such as how a colour or an opacity is written into the script and
 * how a 3D page is treated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/apply/interact_compare.h"
#include "services/plot/apply/interact_draw.h"
#include "services/plot/apply/interact_toggles.h"
#include "services/plot/html/chart_svg.h"
#include "support/page_probe.h"

namespace {

using namespace tarn::apply;

constexpr std::string_view PAGE = "<html><head></head><body><svg width=\"9\"></svg></body></html>";
// A page holding one embedded page, as the composite pages write it.
constexpr std::string_view HOST =
    "<html><head></head><body><iframe srcdoc=\"&lt;html&gt;&lt;head&gt;&lt;/head&gt;&lt;body&gt;&lt;svg "
    "width=&quot;9&quot;&gt;&lt;/svg&gt;&lt;/body&gt;&lt;/html&gt;\"></iframe></body></html>";

using tarn_test::count;

// The text of every script element the edit added to `page`.
// The scripts of `after` that `before` does not hold, but for the sections of
// the picture kit an edit's script takes (sent before it, once a document).
std::vector<std::string> added_scripts(std::string_view before, const std::string& after) {
    std::vector<std::string> out;
    // Each copy of a script is reported on its own, so an edit applied twice yields two entries.
    // The 8 skipped below is the length of the opening tag.
    for (std::size_t at = after.find("<script>"); at != std::string::npos; at = after.find("<script>", at + 1)) {
        const std::size_t end = after.find("</script>", at);
        // Kit sections start with their mark right after the opening tag. Without this skip, an
        // edit that takes a section would seem to add more than one script.
        if (after.substr(at + 8).starts_with(tarn::html::PICTURE_KIT_MARK)) continue;
        if (before.find(after.substr(at, end - at)) == std::string_view::npos)
            out.push_back(after.substr(at + 8, end - at - 8));
    }
    return out;
}

struct ScriptEdit {
    const char* name;
    // Takes only the page; edits with further arguments have them fixed in the row's lambda, so
    // the test can call every row alike.
    std::function<std::string(std::string)> fn;
    const char* style;  // the style block before </head>, or empty
    // Used to correct the raw script counts, which include the kit's sections.
    std::size_t sections = 0;  // sections of the picture kit it sends before its script
};

const std::vector<ScriptEdit>& script_edits() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<ScriptEdit> edits = {
        {"draw_tool", [](std::string p) { return apply_draw_tool(std::move(p), "#00ff00"); }, ""},
        {"crosshair", [](std::string p) { return apply_crosshair(std::move(p)); }, ""},
        {"zoom", [](std::string p) { return apply_zoom(std::move(p)); }, ""},
        {"export_button", [](std::string p) { return apply_export_button(std::move(p)); }, ""},
        {"no_hover", [](std::string p) { return apply_no_hover(std::move(p)); },
         "<style>#tw-tip{display:none!important}div[id^=\"twtip\"]{display:none!important}[data-idx]{pointer-events:"
         "none!important}[data-idx]:hover{filter:none!important}</style>"},
        {"no_select", [](std::string p) { return apply_no_select(std::move(p)); },
         "<style>body,body *{user-select:none!important;-webkit-user-select:none!important}</style>"},
        {"hover_family", [](std::string p) { return apply_hover_family(std::move(p)); }, ""},
        {"group_hover_opacity", [](std::string p) { return apply_group_hover_opacity(std::move(p), 0.4); }, ""},
        {"focus_mode", [](std::string p) { return apply_focus_mode(std::move(p)); }, ""},
        {"pick", [](std::string p) { return apply_pick(std::move(p)); }, "", 1},
        {"compare_ticker", [](std::string p) { return apply_compare_ticker(std::move(p)); }, ""},
    };
    return edits;
}

TEST(Interaction, EachEditAddsOneScriptToEveryDocument) {
    for (const ScriptEdit& e : script_edits()) {
        SCOPED_TRACE(e.name);
        const std::string out = e.fn(std::string(PAGE));
        const std::vector<std::string> scripts = added_scripts(PAGE, out);
        // An assertion that stops the test, because the next check reads the first entry.
        ASSERT_EQ(scripts.size(), 1u);
        // Nothing inside can end the script or be taken for a later edit's anchor.
        EXPECT_EQ(scripts[0].find("</"), std::string::npos);
        // The script must be the last thing in the body.
        EXPECT_TRUE(out.ends_with("</script></body></html>"));
        const std::string head = std::string("<html><head>") + e.style + "</head><body><svg";
        // Pins the head as well: it holds the row's style and nothing more, so a row with an empty
        // style proves that no style was added.
        EXPECT_TRUE(out.starts_with(head));
        // The embedded page is edited too; the host page as well.
        const std::string host = e.fn(std::string(HOST));
        // The embedded page's tags are escaped, which lets the two documents be counted apart. For
        // pick each count is 2: its one script and one kit section.
        EXPECT_EQ(count(host, "&lt;script&gt;"), 1u + e.sections);
        EXPECT_EQ(count(host, "<script>"), 1u + e.sections);
        // A second run adds another script but must find the kit section already there and not
        // send it again.
        EXPECT_EQ(count(e.fn(out), tarn::html::PICTURE_KIT_MARK), e.sections);
        // No anchors, no change; twice, two copies (the scripts guard themselves).
        EXPECT_EQ(e.fn("<svg></svg>"), "<svg></svg>");
        EXPECT_EQ(added_scripts(PAGE, e.fn(e.fn(std::string(PAGE)))).size(), 2u);
    }
}

TEST(Interaction, DrawingColourIsAScriptString) {
    const std::string out = apply_draw_tool(std::string(PAGE), "#0f0\"</script>");
    EXPECT_NE(out.find("<script>window.__tw_draw_cfg__={color:\"#0f0\\\"\\u003c/script>\"};"), std::string::npos);
}

TEST(Interaction, GroupOpacityIsClampedAndWrittenWithTwoDecimals) {
    // Values are clamped to 0..1 and then written with two decimals: 1.7 gives 1.00 and -0.2 gives
    // 0.00. NaN has no order against the bounds, so its result, 0.00, is pinned separately; as
    // text it must still be a number.
    const std::vector<std::pair<double, const char*>> cases = {{0.15, "0.15"},
                                                               {0.5, "0.50"},
                                                               {1.7, "1.00"},
                                                               {-0.2, "0.00"},
                                                               {0.0, "0.00"},
                                                               {std::numeric_limits<double>::quiet_NaN(), "0.00"},
                                                               {std::numeric_limits<double>::infinity(), "1.00"}};
    for (const auto& [dim, text] : cases) {
        const std::string out = apply_group_hover_opacity(std::string(PAGE), dim);
        EXPECT_NE(out.find(std::string("<script>window.__tw_group_dim__=") + text + ";"), std::string::npos) << dim;
    }
}

TEST(Interaction, HoverOnLeavesThePageOffHidesTheTooltipOnly) {
    EXPECT_EQ(apply_hover(std::string(PAGE), true), PAGE);
    // Unlike the no_hover row in the table, this rule has no selector for ids starting with twtip,
    // so the two style texts are not interchangeable.
    EXPECT_EQ(apply_hover(std::string(PAGE), false),
              "<html><head><style>#tw-tip{display:none!important}[data-idx]{pointer-events:none!important}"
              "[data-idx]:hover{filter:none!important}</style></head><body><svg width=\"9\"></svg></body></html>");
}

TEST(Interaction, ExportButtonOfA3dPageOnlyConfiguresItsOwnButton) {
    // The page carries the two signs of a 3D chart: the c3w container and a configuration function
    // whose name ends in that container's id, v7.
    const std::string page =
        "<html><head></head><body><div id=\"v7\" class=\"c3w\"></div><script>window['__tw3dCfg_v7']=function(c){};"
        "</script></body></html>";
    const std::string out = apply_export_button(page);
    EXPECT_EQ(out.find("__twe__"), std::string::npos);
    EXPECT_NE(out.find("{\"exportBtn\":true}"), std::string::npos);
    // The flat page does get the marker, which shows that its absence above comes from the 3D
    // branch.
    EXPECT_NE(apply_export_button(std::string(PAGE)).find("window.__twe__=1"), std::string::npos);
}

}  // namespace
