/*
 * Checks how text and settings get into the scripts of a finished page. json_str has to produce
 * literals that cannot end the surrounding script element, and apply_3d_cfg has to add a guarded
 * call to a window function named after the 3D container's id. script_for rebuilds that call, so
 * the page tests can compare or search for the exact script text.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/plot/html/page_script_helpers.h"

namespace {

using tarn::apply_3d_cfg;
using tarn::json_str;

// The text is a std::string while the expected literal is plain C text, quotes included.
struct StrCase {
    std::string text;
    const char* literal;
};

class JsonStr : public ::testing::TestWithParam<StrCase> {};

TEST_P(JsonStr, IsAScriptSafeLiteral) { EXPECT_EQ(json_str(GetParam().text), GetParam().literal); }

INSTANTIATE_TEST_SUITE_P(PageScriptHelpers, JsonStr,
                         ::testing::Values(StrCase{"", R"("")"}, StrCase{"a\"b\\c\nd", R"("a\"b\\c\nd")"},
                                           StrCase{"\t\r", R"("\t\r")"}, StrCase{"\x1b", R"("\u001b")"},
                                           StrCase{"\b\f", R"("\u0008\u000c")"},
                                           StrCase{"</script>", R"("\u003c/script>")"},
                                           StrCase{"é/\x7f", "\"é/\x7f\""}));

// A 3D page: the container carries its id; the body ends the document.
const std::string k3dPage =
    "<html><body><div id=\"c3d_7\" class=\"c3w\"><canvas></canvas></div><script>x</script></body></html>";

// The id is pasted in as given, so a caller whose id needs escaping must pass the escaped form.
std::string script_for(std::string_view id, std::string_view config) {
    return "<script>(function(){var f=window['__tw3dCfg_" + std::string(id) + "'];if(f)f(" + std::string(config) +
           ");})();</script>";
}

TEST(Apply3dCfg, InsertsTheCallBeforeTheBodyEnd) {
    const std::string out = apply_3d_cfg(k3dPage, R"({"exportBtn":true})");
    EXPECT_EQ(out, "<html><body><div id=\"c3d_7\" class=\"c3w\"><canvas></canvas></div><script>x</script>" +
                       script_for("c3d_7", R"({"exportBtn":true})") + "</body></html>");
}

// Each call inserts directly before the closing body tag, so the later script lands behind the
// earlier one and its settings are applied last.
TEST(Apply3dCfg, TwoCallsRunInPageOrder) {
    const std::string out = apply_3d_cfg(apply_3d_cfg(k3dPage, "{\"a\":1}"), "{\"b\":2}");
    const std::size_t first = out.find(script_for("c3d_7", "{\"a\":1}"));
    const std::size_t second = out.find(script_for("c3d_7", "{\"b\":2}"));
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
}

// The id is looked for backwards from the container's class, so the nearer 'two' wins over 'one'.
TEST(Apply3dCfg, ContainerWithoutIdTakesTheLastIdBeforeIt) {
    const std::string page = "<body><p id=\"one\"></p><p id=\"two\"></p><div class=\"c3w\"></div></body>";
    EXPECT_EQ(apply_3d_cfg(page, "{}"), "<body><p id=\"one\"></p><p id=\"two\"></p><div class=\"c3w\"></div>" +
                                            script_for("two", "{}") + "</body>");
}

// The search looks only at text before the class attribute. An id on a later element, or on the
// container itself but after its class, is therefore not found, and the page is returned
// unchanged.
TEST(Apply3dCfg, PagesWithoutAContainerIdComeBackByteForByte) {
    for (const std::string& page : {std::string("<html><body><svg id=\"s\"></svg></body></html>"),  // no 3D view
                                    std::string("<body><div class=\"c3w\"></div><p id=\"after\"></p></body>"),
                                    std::string("<body><div class=\"c3w\" id=\"own\"></div></body>"), std::string("")})
        EXPECT_EQ(apply_3d_cfg(page, "{}"), page);
}

// The embedded body has no container, yet it receives the call with the outer container's id.
// Inside the attribute the script's quotes and brackets are written as entities, so the searched
// text differs from the outer one.
TEST(Apply3dCfg, EmbeddedDocumentsAreEditedToo) {
    const std::string page =
        "<html><body><div id=\"c3d_1\" class=\"c3w\"></div>"
        "<iframe srcdoc=\"&lt;body&gt;&lt;/body&gt;\"></iframe></body></html>";
    const std::string out = apply_3d_cfg(page, "{}");
    EXPECT_NE(out.find("&lt;script&gt;(function(){var f=window[&#39;__tw3dCfg_c3d_1&#39;]"), std::string::npos);
    EXPECT_NE(out.find(script_for("c3d_1", "{}") + "</body></html>"), std::string::npos);
}

TEST(Apply3dCfg, AnIdCannotLeaveTheScriptString) {
    const std::string page = "<body><div id=\"a'];alert(1)//</script>\" class=\"c3w\"></div></body>";
    const std::string out = apply_3d_cfg(page, "{}");
    // Quote and angle brackets become \x27, \x3c and \x3e, so the id stays inside its
    // single-quoted string and the script element stays open. The bracket, semicolon and slashes
    // are harmless within a string and remain as they are.
    EXPECT_NE(out.find(script_for("a\\x27];alert(1)//\\x3c/script\\x3e", "{}")), std::string::npos);
}

}  // namespace
