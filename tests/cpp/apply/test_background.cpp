/*
 * Checks the functions that set page, frame and bar backgrounds or opacity, by the exact style and
 * script text they add. Some backgrounds also bring a text colour block, which head_block steps
 * over so that the tests see the background's own rule. Absent, empty, out of range and
 * markup-like arguments are covered beside ordinary ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "services/plot/apply/background.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/picture_ink.h"
#include "services/plot/html/plot_box_kit.h"

namespace {

using namespace tarn::apply;

constexpr std::string_view PAGE = "<html><head></head><body><svg width=\"900\" height=\"500\"></svg></body></html>";

// The first style block of the page, past the text colours a background
// brings with it.
std::string head_block(const std::string& page) {
    std::size_t a = page.find("<style>");
    // Only a block that matches TEXT_INK_HEAD from its first character is passed over, and only
    // one. Searching again from a + 1 finds the next opening tag; if there is none, the result is
    // empty.
    if (a != std::string::npos && page.compare(a, tarn::hover::TEXT_INK_HEAD.size(), tarn::hover::TEXT_INK_HEAD) == 0)
        a = page.find("<style>", a + 1);
    // Starting at a pairs the closing tag with the chosen block; a search from the top could stop
    // at the end of the skipped one.
    const std::size_t b = page.find("</style>", a);
    return a == std::string::npos ? std::string() : page.substr(a + 7, b - a - 7);
}

TEST(Background, SetBgLeavesThePageWithoutAColour) {
    // With no colour, absent or empty, the page must come back byte for byte, without even an
    // empty style block.
    EXPECT_EQ(apply_set_bg(std::string(PAGE), std::nullopt), PAGE);
    EXPECT_EQ(apply_set_bg(std::string(PAGE), ""), PAGE);
    // The colour lookup depends on case: "red" is replaced by a palette hex value, while "Red"
    // goes through as written.
    EXPECT_EQ(head_block(apply_set_bg(std::string(PAGE), "Red")), "html,body{background:Red!important}");
    EXPECT_EQ(head_block(apply_set_bg(std::string(PAGE), "red")), "html,body{background:#e63946!important}");
}

TEST(Background, FrameAndOpacityBlocks) {
    const std::string transparent =
        "svg{background:transparent!important}.c3w canvas{background:transparent!important}"
        ".c3w{background:transparent!important}";
    // Unlike the page background, an absent or empty frame colour still writes a block, the same
    // one as "none".
    for (std::optional<std::string_view> c : {std::optional<std::string_view>(), std::optional<std::string_view>(""),
                                              std::optional<std::string_view>("none")})
        EXPECT_EQ(head_block(apply_set_frame(std::string(PAGE), c)), transparent);
    // The less-than sign is escaped so that the caller's text can't end the style block early.
    // Otherwise head_block would stop at that inner closing tag and return a shorter text.
    EXPECT_EQ(head_block(apply_set_frame(std::string(PAGE), "x</style>")),
              "svg{background:x&lt;/style>!important}.c3w canvas{background:x&lt;/style>!important}"
              ".c3w{background:x&lt;/style>!important}");
    // Opacity is held between 0 and 1: 2 gives 1, -0.5 gives 0 and 0.25 stays. NaN is not clamped
    // and is written as text.
    const std::pair<double, const char*> cases[] = {{2, "1"}, {-0.5, "0"}, {0.25, "0.25"}, {std::nan(""), "NaN"}};
    for (const auto& [v, text] : cases)
        EXPECT_EQ(
            head_block(apply_set_opacity(std::string(PAGE), v)),
            std::string("svg rect[data-idx],svg circle[data-idx],svg path.tw-area{opacity:") + text + "!important}");
}

TEST(Background, TransparentAndVoid) {
    // The expected block includes the closing head tag, so its place at the very end of the head
    // is checked too.
    const std::string clear = apply_no_background(std::string(PAGE));
    EXPECT_NE(
        clear.find("<style>html,body,.chart-container,.c3w,.tw-wrap,svg,canvas{background:transparent!important}"
                   ".tw-bg{fill:transparent!important}body>:first-child{box-shadow:none!important}</style></head>"),
        std::string::npos);
    EXPECT_NE(clear.find("</script></body>"), std::string::npos);
    const std::string dark = apply_void_bg(std::string(PAGE), std::nullopt);
    // The 36 characters compared end inside the word important, so only the default colour and the
    // start of the rule are fixed here.
    EXPECT_EQ(head_block(dark).substr(0, 36), "body,html{background:#07090f!importa");
    // The void is dark: the light text of dark pages follows its own block,
    // led by the picture kit's plot box section and ink, which a page lacking
    // them takes with it; a light void colour brings none.
    EXPECT_NE(dark.find("</style>" + std::string(tarn::hover::plot_box_kit().text) +
                        std::string(tarn::hover::picture_ink().text) +
                        std::string(tarn::hover::LIGHT_TEXT_STYLE) + "</head>"),
              std::string::npos);
    EXPECT_EQ(apply_void_bg(std::string(PAGE), "#ffffff").find(tarn::hover::LIGHT_TEXT_STYLE), std::string::npos);
    // Here the colour lands in a script string: the quote gets a backslash and the less-than sign
    // becomes a unicode escape, so neither the string nor the script ends early.
    const std::string quoted = apply_void_bg(std::string(PAGE), "a\"</script>");
    EXPECT_NE(quoted.find("var C=\"a\\\"\\u003c/script>\";"), std::string::npos);
    EXPECT_EQ(apply_void_bg("<svg></svg>", "x"), "<svg></svg>");
}

}  // namespace
