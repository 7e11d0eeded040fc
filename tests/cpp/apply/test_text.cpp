/*
 * Checks the style rules and script settings that the text functions add to a page. Font rules
 * land in a style block, while value-text options become a statement on window.__tw_text__ ahead
 * of the script that follows it. Two small readers cut those parts out of the page so that each
 * test compares only them.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/plot/apply/text.h"

namespace {

using namespace tarn::apply;

constexpr std::string_view PAGE = "<html><head></head><body><svg></svg></body></html>";

// Returns what lies between the first style tag and the first closing tag, skipping the 7
// characters of the opening tag; a page without a style block gives an empty string.
std::string head_block(const std::string& page) {
    const std::size_t a = page.find("<style>");
    const std::size_t b = page.find("</style>");
    return a == std::string::npos ? std::string() : page.substr(a + 7, b - a - 7);
}

// The settings statement of the value-text script (after the picture kit's
// section it takes, which a page lacking it takes first).
std::string settings(const std::string& page) {
    // Searching for the tag together with "window." passes over scripts that start otherwise. The
    // cut at a + 8 drops only the script tag and keeps "window." in the result.
    const std::size_t a = page.find("<script>window.");
    const std::size_t b = a == std::string::npos ? a : page.find("\n(function(", a);
    return a == std::string::npos || b == std::string::npos ? std::string() : page.substr(a + 8, b - a - 8);
}

TEST(ValueText, FontRules) {
    EXPECT_EQ(head_block(apply_font(std::string(PAGE), "Inter")),
              "svg text,body{font-family:'Inter',system-ui,sans-serif!important}");
    // The space after \27 and \5c ends the CSS escape; without it the following b or c would be
    // read as another hex digit. The escaped angle bracket keeps the name from closing the style
    // block.
    EXPECT_EQ(head_block(apply_font(std::string(PAGE), "a'b\\c</style>")),
              "svg text,body{font-family:'a\\27 b\\5c c&lt;/style>',system-ui,sans-serif!important}");
    EXPECT_EQ(head_block(apply_font_size(std::string(PAGE), 14)), "svg text{font-size:14px!important}");
    EXPECT_EQ(head_block(apply_no_value(std::string(PAGE))), ".tw-val{display:none!important}");
}

TEST(ValueText, SettingsStatements) {
    // These functions merge into the existing object, so options from earlier calls survive,
    // whereas apply_text_auto assigns a new object and drops them.
    const std::string merge = "window.__tw_text__=Object.assign(window.__tw_text__||{},{";
    EXPECT_EQ(settings(apply_text_auto(std::string(PAGE), {})), "window.__tw_text__={};");
    EXPECT_EQ(settings(apply_text_auto(std::string(PAGE), {".1s", "inside", 30, 12, "red"})),
              "window.__tw_text__={format:\".1s\",position:\"inside\",angle:30,font_size:12,color:\"red\",};");
    EXPECT_EQ(settings(apply_text_font(std::string(PAGE), std::nullopt, 13, std::nullopt)), merge + "font_size:13,});");
    EXPECT_EQ(settings(apply_text_font(std::string(PAGE), "x\"</script>", std::nullopt, std::nullopt)),
              merge + "font_family:\"x\\\"\\u003c/script>\",});");
    EXPECT_EQ(settings(apply_text_position(std::string(PAGE), "outside")), merge + "position:\"outside\"});");
    // Zero is a real angle and is written out; only options passed as nullopt are left out.
    EXPECT_EQ(settings(apply_text_angle(std::string(PAGE), 0)), merge + "angle:0});");
    EXPECT_EQ(settings(apply_uniform_text(std::string(PAGE), 8, "hide")),
              merge + "uniform_min:8,uniform_mode:\"hide\"});");
}

}  // namespace
