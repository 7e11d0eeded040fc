/*
 * Runs the effect edits on one tiny page and compares the text that comes back. Rules placed in a
 * style element are read through head_block and must match exactly, while filters, pattern tiles
 * and script settings are searched for in the whole page. Each case starts from a fresh copy of
 * the page constant, so no edit sees the result of another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "services/plot/apply/effects.h"

namespace {

using namespace tarn::apply;

constexpr std::string_view PAGE =
    "<html><head></head><body><svg width=\"9\"><rect data-idx=\"0\"/></svg></body></html>";

// Returns what stands between the first style tags, skipping the 7 characters of the opening one.
// A page without a style element gives an empty string, so a rule that was never added shows up as
// a plain mismatch.
std::string head_block(const std::string& page) {
    const std::size_t a = page.find("<style>");
    const std::size_t b = page.find("</style>");
    return a == std::string::npos ? std::string() : page.substr(a + 7, b - a - 7);
}

TEST(Effects, GlowAndBloomDefineTheirFilterAfterTheSvgTag) {
    // The colour lands inside a quoted attribute, so its quote and angle bracket must arrive as
    // entities.
    const std::string glow = apply_glow(std::string(PAGE), "a\"<b");
    EXPECT_NE(
        glow.find("<svg width=\"9\"><defs><filter id=\"tw-glow-f\" x=\"-60%\" y=\"-60%\" width=\"220%\" "
                  "height=\"160%\"><feDropShadow dx=\"0\" dy=\"0\" stdDeviation=\"4\" flood-color=\"a&quot;&lt;b\" "
                  "flood-opacity=\"0.85\"/></filter></defs><rect"),
        std::string::npos);
    EXPECT_EQ(head_block(glow), "svg [data-idx]{filter:url(#tw-glow-f)}");
    const std::string bloom = apply_neon_bloom(std::string(PAGE), ACCENT);
    EXPECT_NE(bloom.find("<feFlood flood-color=\"#6366f1\" flood-opacity=\"1\" result=\"fc\"/>"), std::string::npos);
    // Without an svg tag only the rule is added.
    EXPECT_EQ(apply_glow("<head></head>", "red"), "<head><style>svg [data-idx]{filter:url(#tw-glow-f)}</style></head>");
}

TEST(Effects, ShadowAndOutlineRules) {
    // The vertical offset is half the blur, cut toward zero as integer division does: 5 gives 2
    // and -5 gives -2, not -3. A negative blur is written as it is.
    const std::tuple<int, const char*> shadows[] = {{24, "0 12px 24px"}, {5, "0 2px 5px"}, {-5, "0 -2px -5px"}};
    for (const auto& [blur, text] : shadows)
        EXPECT_EQ(head_block(apply_shadow(std::string(PAGE), blur, DEFAULT_SHADOW)),
                  std::string("body>:first-child{box-shadow:") + text + " -8px rgba(0,0,0,.35) !important}");
    // Widths carry no trailing zeros, so 2.0 is written as 2.
    const std::pair<double, const char*> widths[] = {{2.0, "2"}, {1, "1"}, {0.75, "0.75"}};
    for (const auto& [w, text] : widths)
        EXPECT_EQ(head_block(apply_outline(std::string(PAGE), "x<", w)),
                  std::string("svg [data-idx]{stroke:x&lt; !important;stroke-width:") + text + "px !important}");
}

TEST(Effects, PatternTilesAndConfiguration) {
    struct Case {
        const char* name;
        const char* tile;
    };
    // Names match exactly: "Dots" and the empty name both get the tile with the 1.4 high rect.
    const Case cases[] = {
        {"diagonal",
         "width=\"12\" height=\"12\" patternUnits=\"userSpaceOnUse\" patternTransform=\"rotate(45)\"><rect"},
        {"dotted", "width=\"10\" height=\"10\" patternUnits=\"userSpaceOnUse\"><circle cx=\"5\""},
        {"cross", "width=\"12\" height=\"12\" patternUnits=\"userSpaceOnUse\"><path d=\"M0,0L12,12M12,0L0,12\""},
        {"Dots", "width=\"12\" height=\"12\" patternUnits=\"userSpaceOnUse\"><rect width=\"12\" height=\"1.4\""},
        {"", "width=\"12\" height=\"12\" patternUnits=\"userSpaceOnUse\"><rect width=\"12\" height=\"1.4\""},
    };
    for (const Case& c : cases)
        EXPECT_NE(apply_pattern_overlay(std::string(PAGE), c.name, 0.2).find(c.tile), std::string::npos) << c.name;
    // Opacity is held to 0..1, so 3 becomes 1. The setting must precede the function that follows
    // it.
    const std::pair<double, const char*> ops[] = {{0.2, "{\"op\":0.2}"}, {3, "{\"op\":1}"}, {-1, "{\"op\":0}"}};
    for (const auto& [op, text] : ops)
        EXPECT_NE(apply_pattern_overlay(std::string(PAGE), "grid", op)
                      .find(std::string("window.__tw_texture__=") + text + ";(function(){"),
                  std::string::npos);
}

}  // namespace
