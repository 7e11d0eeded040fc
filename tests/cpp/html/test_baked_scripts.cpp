/*
 * Pins the text of the scripts baked into chart pages and of the two assignments that configure
 * them, by comparing strings without running any JavaScript. The self-running scripts share one
 * table and one set of checks, while the value label function, which a page has to call, is
 * checked apart. The configuration tests then follow settings and radius texts through the
 * functions that write them as JavaScript assignments, including texts that could end the script
 * element early.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/plot/html/baked_scripts.h"

namespace {

using namespace tarn;

// Delays go by position in document order, not by the value of `data-idx`: the element at position
// 10 starts after 300ms.
TEST(BakedScripts, StaggerIsExact) {
    EXPECT_EQ(html::STAGGER_SCRIPT,
              "(function(){if(window.__twa__)return;window.__twa__=1;var els=document.querySelectorAll('svg "
              "[data-idx]');for(var i=0;i<els.length;i++)els[i].style.animationDelay=i*30+'ms';})();");
}

struct ScriptCase {
    const char* what;
    std::string_view script;
    const char* guard;  // the flag tested first, so a second copy does nothing
};

// The guard for bar rounding leaves out the leading `if(`, so the match does not depend on what
// stands before the flag in that condition.
const ScriptCase SCRIPTS[] = {
    {"crosshair", html::CROSSHAIR_SCRIPT, "if(window.__twc__)return;window.__twc__=1;"},
    {"zoom", html::ZOOM_SCRIPT, "if(window.__twz__)return;window.__twz__=1;"},
    {"download", html::EXPORT_BUTTON_SCRIPT, "if(window.__twe__)return;window.__twe__=1;"},
    {"classifier", html::AXIS_TICK_CLASSIFIER_SCRIPT, "if(window.__twac__)return;window.__twac__=1;"},
    {"bar rounding", html::BAR_ROUNDING_SCRIPT, "window.__twbr__)return;window.__twbr__=1;"},
};

TEST(BakedScripts, SelfRunningAndGuarded) {
    for (const ScriptCase& c : SCRIPTS) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.script.starts_with("(function(){"));
        // These texts end without a semicolon, so code that joins several in one script element
        // has to put `;` after each.
        EXPECT_TRUE(c.script.ends_with("})()"));
        EXPECT_NE(c.script.find(c.guard), std::string_view::npos);
        // A script element must not be closed from inside.
        EXPECT_EQ(c.script.find("</"), std::string_view::npos);
    }
}

// The value labels are one function, called by the page as built to draw at
// once and by the text methods to draw once the document is parsed.
TEST(BakedScripts, ValueLabelsAreOneGuardedFunction) {
    const std::string_view script = html::VALUE_LABEL_SCRIPT;
    EXPECT_TRUE(script.starts_with("(function("));
    EXPECT_TRUE(script.ends_with("})"));
    // The flag opens a block here instead of returning, so it guards only what stands inside that
    // block.
    EXPECT_NE(script.find("if(!window.__twt__){window.__twt__=1;"), std::string_view::npos);
    EXPECT_EQ(script.find("</"), std::string_view::npos);
}

TEST(BakedScripts, ScriptsCarryTheirFixedTexts) {
    EXPECT_NE(html::EXPORT_BUTTON_SCRIPT.find("'Download chart'"), std::string_view::npos);
    EXPECT_NE(html::EXPORT_BUTTON_SCRIPT.find("a.download='chart.html'"), std::string_view::npos);
    EXPECT_NE(html::EXPORT_BUTTON_SCRIPT.find(
                  "position:absolute;top:8px;right:8px;z-index:300;background:#6366f1;color:#fff;border:none;"
                  "border-radius:6px;width:32px;height:32px;font-size:16px;cursor:pointer;opacity:0.6;"
                  "transition:opacity .2s"),
              std::string_view::npos);
    EXPECT_NE(html::ZOOM_SCRIPT.find("e.deltaY<0?0.88:1.14"), std::string_view::npos);
    // A wheel listener has to be registered as not passive, or the browser ignores its
    // `preventDefault` and scrolls the page.
    EXPECT_NE(html::ZOOM_SCRIPT.find("{passive:false}"), std::string_view::npos);
    EXPECT_NE(html::CROSSHAIR_SCRIPT.find("'stroke-dasharray','4,4'"), std::string_view::npos);
    EXPECT_NE(html::VALUE_LABEL_SCRIPT.find(R"(["","K","M","B","T"])"), std::string_view::npos);
    EXPECT_NE(html::VALUE_LABEL_SCRIPT.find(R"("tw-vt")"), std::string_view::npos);
    EXPECT_NE(html::AXIS_TICK_CLASSIFIER_SCRIPT.find("'tw-xt'"), std::string_view::npos);
    EXPECT_NE(html::AXIS_TICK_CLASSIFIER_SCRIPT.find("'tw-yt'"), std::string_view::npos);
}

TEST(BakedScripts, ValueLabelConfiguration) {
    html::ValueLabelSettings s;
    EXPECT_EQ(html::value_label_config(s), "window.__tw_text__={};");
    // An empty format is still a set one: it is written as `format:""`, while settings never set
    // are left out.
    s.format = "";
    s.angle = 45;
    EXPECT_EQ(html::value_label_config(s), "window.__tw_text__={format:\"\",angle:45,};");
    s.position = "inside";
    s.font_size = 12;
    s.color = "#fff";
    s.uniform_min = 8;
    s.uniform_mode = "hide";
    // The order of the output is fixed: `position` was set after `angle` but is written before it.
    // The comma before the closing brace is valid in a JavaScript object.
    EXPECT_EQ(html::value_label_config(s),
              "window.__tw_text__={format:\"\",position:\"inside\",angle:45,font_size:12,color:\"#fff\","
              "uniform_min:8,uniform_mode:\"hide\",};");
}

TEST(BakedScripts, ValueLabelTextsCannotCloseTheScript) {
    html::ValueLabelSettings s;
    s.color = "red\"</script><script>alert(1)//";
    const std::string out = html::value_label_config(s);
    EXPECT_EQ(out.find("</script>"), std::string::npos);
    EXPECT_NE(out.find("color:\"red\\\"\\u003c/script>\\u003cscript>alert(1)//\","), std::string::npos);
}

struct RadiusCase {
    const char* text;
    const char* written;
};

// A text is written as a bare number only if all of it reads as a finite one, and then in short
// form: `-2.50` gives `-2.5`. Anything else becomes a quoted string, such as `6px` with its unit,
// ` 6` with its space, or `1e400`, which overflows a double.
const RadiusCase RADII[] = {
    {"6", "6"},
    {"6.0", "6"},
    {"2.5", "2.5"},
    {"-2.50", "-2.5"},
    {"+3", "3"},
    {"1e1", "10"},
    {".5", "0.5"},
    {"20%", "\"20%\""},
    {"6px", "\"6px\""},
    {"1e400", "\"1e400\""},
    {" 6", "\" 6\""},
    {"", "\"\""},
    {"nan", "\"nan\""},
    {"inf", "\"inf\""},
    {"4.", "4"},
    {"e5", "\"e5\""},
    {"</script>", "\"\\u003c/script>\""},
};

TEST(BakedScripts, CornerRadiusAssignment) {
    for (const RadiusCase& c : RADII) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(html::corner_radius_assignment(c.text), std::string("window.__tw_bar_r__=") + c.written + ";");
    }
}

}  // namespace
