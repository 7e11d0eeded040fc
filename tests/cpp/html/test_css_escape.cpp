// Request texts written into style sheets (backgrounds, fonts) can neither end
// their declaration nor add rules, and valid colours come out unchanged.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "kit/text.h"
#include "services/plot/html/grid_page.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/html/page_shell.h"

namespace {

using namespace tarn;

bool has(const std::string& page, std::string_view what) { return page.find(what) != std::string::npos; }

TEST(CssEscape, ValidColoursAreUnchanged) {
    // The list covers the brackets, commas, slashes, percent signs and spaces of the colour
    // syntaxes, none of which may be escaped.
    for (std::string_view colour :
         {"#ff0000", "#abc", "red", "transparent", "rgb(1, 2, 3)", "rgba(0,0,0,.5)", "hsl(120 50% 50% / 0.5)",
          "hsla(120deg, 50%, 50%, 0.5)", "color-mix(in srgb, red 40%, blue)", "currentColor"}) {
        EXPECT_EQ(kit::css_safe(colour), colour);
    }
}

struct EscapeCase {
    std::string_view text;
    std::string_view written;
};

class CssDelimiters : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(CssDelimiters, AreWrittenAsEscapes) { EXPECT_EQ(kit::css_safe(GetParam().text), GetParam().written); }

// The space after each escape ends its hex digits. Without it, `}body` would become `\7dbody`, and
// CSS would read `\7db` as one character because `b` is a hex digit too.
INSTANTIATE_TEST_SUITE_P(Cases, CssDelimiters,
                         ::testing::Values(EscapeCase{"url(x)}body{x:y", "url(x)\\7d body\\7b x:y"},
                                           EscapeCase{"red;color:blue", "red\\3b color:blue"},
                                           EscapeCase{"{};", "\\7b \\7d \\3b "}));

// Holds all three delimiters at once. `WRITTEN` has to stay the `css_safe` form of this text,
// since both page tests search for it.
constexpr std::string_view HOSTILE = "url(x)}body{x:y;z:w";
constexpr std::string_view WRITTEN = "url(x)\\7d body\\7b x:y\\3b z:w";

TEST(CssEscape, PageBackgroundAddsNoRules) {
    const std::string page =
        hover::apply_bg(hover::build_chart_html("T", "<svg><rect class=\"tw-bg\"/></svg>", "[]"), HOSTILE);
    // The background goes into two rules, one for the page and one for the picture's own
    // rectangle, and each has to hold the escaped form.
    EXPECT_TRUE(has(page, "<style>html,body{background:" + std::string(WRITTEN) + "!important}</style>"));
    EXPECT_TRUE(has(page, ".tw-bg{fill:" + std::string(WRITTEN) + "}"));
    EXPECT_FALSE(has(page, "body{x:y"));
}

TEST(CssEscape, GridBackgroundAddsNoRules) {
    // An empty grid is enough, since the background rule is written even without charts.
    const std::string page = pages::build_grid_page({}, 2, std::nullopt, 12, HOSTILE);
    EXPECT_TRUE(has(page, "html,body{background:" + std::string(WRITTEN) + ";font-family:system-ui"));
    EXPECT_FALSE(has(page, "body{x:y"));
}

}  // namespace
