/*
 * Checks how a theme name resolves to a code and how apply_chart_theme then edits a finished page
 * as text. On an ordinary page it makes three edits: a class on the wrapper, a style element after
 * the title, and the filters inside the chart's SVG. The three are tied together by the theme's
 * key and by the wrapper's id, from which the filter ids are made. The pages are mostly small
 * handwritten ones, so each test can leave out or bend one anchor; one test uses the real page
 * shell.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/theme/apply_chart_theme.h"
#include "services/plot/statistical/theme/chart_theme.h"
#include "services/plot/statistical/theme/theme_filters.h"

namespace theme = tarn::theme;
using Theme = theme::ChartTheme;

namespace {

struct NameCase {
    const char* name;
    Theme::Code code;
};

class ThemeName : public ::testing::TestWithParam<NameCase> {};
TEST_P(ThemeName, FromStr) { EXPECT_EQ(Theme::from_str(GetParam().name), GetParam().code); }
// Matching is case-sensitive and does not trim spaces. One language prefix is taken off: "fr_dark"
// becomes "dark", an alias of Deluxe, but "fr_fr_neon" leaves "fr_neon", which is no name. Unknown
// words, and a prefix with nothing after it, give None.
INSTANTIATE_TEST_SUITE_P(Table, ThemeName,
                         ::testing::Values(NameCase{"deluxe", Theme::Deluxe}, NameCase{"fr_dark", Theme::Deluxe},
                                           NameCase{"en-dark", Theme::Deluxe}, NameCase{"dark", Theme::Deluxe},
                                           NameCase{"retro", Theme::Deluxe}, NameCase{"premium", Theme::Deluxe},
                                           NameCase{"FR_dark", Theme::None}, NameCase{"Dark", Theme::None},
                                           NameCase{"DELUXE", Theme::None}, NameCase{" neon", Theme::None},
                                           NameCase{"fr_", Theme::None}, NameCase{"fr_fr_neon", Theme::None},
                                           NameCase{"en_neon", Theme::Neon}, NameCase{"light", Theme::None},
                                           NameCase{"crystal", Theme::Prism}, NameCase{"borealis", Theme::Aurora},
                                           NameCase{"volcanic", Theme::Inferno}, NameCase{"blizzard", Theme::Frost},
                                           NameCase{"halo", Theme::Glow}, NameCase{"frosted", Theme::Glass},
                                           NameCase{"neon_light", Theme::Neon}, NameCase{"space", Theme::Cosmic},
                                           NameCase{"", Theme::None}, NameCase{"no", Theme::None}));

TEST(ThemeName, RowsInCodeOrder) {
    const auto rows = Theme::keys_and_aliases();
    // Rows are indexed by code below, so a wrong count has to end the test here.
    ASSERT_EQ(rows.size(), Theme::COUNT);
    std::vector<std::string_view> keys;
    for (const auto& row : rows) keys.push_back(row.key);
    EXPECT_EQ(keys, (std::vector<std::string_view>{"none", "deluxe", "prism", "aurora", "inferno", "frost", "glow",
                                                   "glass", "neon", "cosmic"}));
    EXPECT_EQ(rows[Theme::Cosmic].aliases.size(), 4u);
    EXPECT_EQ(rows[Theme::Cosmic].aliases[3], "space");
    // Each word must resolve back to the row it stands in. A word listed in two rows fails in one
    // of them, as from_str can return only one code.
    for (std::size_t code = 0; code < rows.size(); ++code) {
        EXPECT_EQ(Theme::from_str(rows[code].key), code);
        for (auto alias : rows[code].aliases) EXPECT_EQ(Theme::from_str(alias), code) << alias;
    }
}

// A page shaped like the shell's: title, wrapper id, one chart SVG.
std::string shell_page(std::string_view wrapper_id) {
    // The script holds a second closing svg tag after the chart's own, so an edit anchored on the
    // last such tag would land inside the script. The style element already in the head shows
    // where the new one goes relative to it.
    return std::string("<html><head><title>T</title><style>x{}</style></head><body><div id=\"") +
           std::string(wrapper_id) +
           "\" style=\"a\"><svg><rect data-idx=\"0\"/></svg></div><script>var s='</svg>';</script>"
           "</body></html>";
}

std::size_t count(const std::string& text, std::string_view what) {
    std::size_t n = 0;
    // Moves on by one character after a hit, so overlapping hits count too: "aa" is found twice in
    // "aaa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(ApplyChartTheme, UnknownAndNoneNamesLeaveThePage) {
    const std::string page = shell_page("twp3");
    // "Neon" is here for its capital letter, which makes it unknown. Each of these names resolves
    // to None, and the page must come back byte for byte.
    for (const char* name : {"light", "default", "standard", "none", "unknown", "", "Neon"}) {
        EXPECT_EQ(theme::apply_chart_theme(page, name), page) << name;
    }
}

TEST(ApplyChartTheme, NeonOnAnOrdinaryPage) {
    const std::string out = theme::apply_chart_theme(shell_page("twp12"), "neon");
    // The class goes directly after the id, ahead of the attributes that were already there.
    EXPECT_NE(out.find("<div id=\"twp12\" class=\"tw-t-neon\" style=\"a\">"), std::string::npos);

    // The new style element comes before the page's own, where a later rule of equal weight would
    // win; the filter rules carry !important, so they hold all the same.
    const std::string style_start = "<title>T</title><style>.tw-t-neon svg circle[data-idx],";
    EXPECT_NE(out.find(style_start), std::string::npos);
    const std::string mark_rule =
        ".tw-t-neon svg g[data-series] circle{filter:url(#neon-p12) saturate(2.6) brightness(1.15) "
        "drop-shadow(0 0 3px #fff) drop-shadow(0 0 10px currentColor)!important}";
    EXPECT_NE(out.find(mark_rule), std::string::npos);
    // Bars refer to a second filter, whose id is the mark filter's with "-f" added.
    const std::string bar_rule = ".tw-t-neon svg rect[data-idx]{filter:url(#neon-p12-f) saturate(2.6)";
    EXPECT_NE(out.find(bar_rule), std::string::npos);

    // Both filters in one defs element right before the first closing svg tag.
    const std::size_t defs = out.find("<defs><filter id='neon-p12' x='-60%' y='-60%' width='220%' height='220%'>");
    ASSERT_NE(defs, std::string::npos);
    // The search starts at the defs element, so the bar filter has to come after the mark filter.
    const std::size_t bar_filter = out.find("<filter id='neon-p12-f' x='-40%'", defs);
    ASSERT_NE(bar_filter, std::string::npos);
    EXPECT_LT(bar_filter, out.find("</defs></svg></div>"));
    // The script's text is not the chart's closing tag.
    EXPECT_NE(out.find("var s='</svg>'"), std::string::npos);
    EXPECT_EQ(count(out, "<defs>"), 1u);
}

TEST(ApplyChartTheme, ShellPageGetsTheThemeOnItsWrapper) {
    // Read before the page is built, because the wrapper made by the next call takes this number.
    const std::uint64_t id = tarn::hover::CHART_ID.load();
    const std::string page = tarn::hover::build_chart_html("t", "<svg><circle data-idx=\"0\"/></svg>", "[]");
    const std::string out = theme::apply_chart_theme(page, "fr_cosmic");
    // The class is made from the theme's key and not from the word passed in, so "fr_cosmic" gives
    // "tw-t-cosmic".
    const std::string wrapper = "id=\"twp" + std::to_string(id) + "\" class=\"tw-t-cosmic\"";
    EXPECT_NE(out.find(wrapper), std::string::npos);
    EXPECT_NE(out.find("<filter id='cosmic-p" + std::to_string(id) + "' color-interpolation-filters='sRGB'"),
              std::string::npos);
    // The page script still finds the wrapper by its id.
    EXPECT_NE(out.find("getElementById('twp" + std::to_string(id) + "')"), std::string::npos);
}

TEST(ApplyChartTheme, PageWithoutChartIdUsesTw0) {
    // The id "chart" does not begin with "tw", so no wrapper is found. The filters and the rules
    // that refer to them then share the fallback ending "-0", giving "deluxe--0", and no element
    // receives the class.
    const std::string page = "<title>x</title><svg id=\"chart\"><rect data-idx=\"0\"/></svg>";
    const std::string out = theme::apply_chart_theme(page, "deluxe");
    EXPECT_NE(out.find("<filter id='deluxe--0' "), std::string::npos);
    EXPECT_NE(out.find("<filter id='deluxe--0-f' "), std::string::npos);
    EXPECT_EQ(out.find("class=\"tw-t-deluxe\""), std::string::npos);
    EXPECT_NE(out.find("url(#deluxe--0)"), std::string::npos);
}

TEST(ApplyChartTheme, EveryElementWithTheChartIdGetsTheClass) {
    const std::string page = "<title>x</title><div id=\"twtwq\"></div><p id=\"twtwq\"></p><svg></svg>";
    const std::string out = theme::apply_chart_theme(page, "glow");
    EXPECT_EQ(count(out, "id=\"twtwq\" class=\"tw-t-glow\""), 2u);
    // Every leading "tw" goes: the filter ids use the rest "q".
    EXPECT_NE(out.find("<filter id='glow-q' "), std::string::npos);
}

// Each edit has its own anchor: the title's end for the styles, the closing svg tag for the
// filters, the wrapper's id for the class. Losing one must not stop the other two.
TEST(ApplyChartTheme, MissingAnchorsSkipOnlyTheirEdit) {
    const std::string no_title = theme::apply_chart_theme("<div id=\"twp1\"><svg></svg></div>", "glass");
    EXPECT_EQ(no_title.find("<style>"), std::string::npos);
    EXPECT_NE(no_title.find("<defs><filter id='glass-p1' "), std::string::npos);
    EXPECT_NE(no_title.find("class=\"tw-t-glass\""), std::string::npos);

    const std::string no_svg = theme::apply_chart_theme("<title>t</title><div id=\"twp1\"></div>", "glass");
    EXPECT_EQ(no_svg.find("<defs>"), std::string::npos);
    EXPECT_NE(no_svg.find("</title><style>.tw-t-glass"), std::string::npos);

    // An id with no closing quote counts as no id, so the filter reference uses the same "-0"
    // ending as a page without a wrapper.
    const std::string no_end_quote = theme::apply_chart_theme("<title>t</title><div id=\"twp1", "glow");
    EXPECT_NE(no_end_quote.find("url(#glow--0)"), std::string::npos);
}

TEST(ApplyChartTheme, AGroupOfMarksTakesTheMarkFilterInsteadOfEachMark) {
    const std::string page =
        "<title>t</title><div id=\"twp9\"><svg><g data-tw-marks=\"\"><polyline data-idx=\"0\"/>"
        "<circle data-idx=\"0\" data-series=\"0\"/></g></svg></div>";
    const std::string out = theme::apply_chart_theme(page, "deluxe");
    const std::string group = ".tw-t-deluxe svg g[data-tw-marks]";
    // The group is filtered once as a whole. Its children are set to none because a child's own
    // filter would be applied first and the group's again on top of it.
    EXPECT_NE(out.find(group + "{filter:url(#deluxe-p9) saturate(1.3) brightness(1.05) "
                               "drop-shadow(0 0 8px rgba(0,200,255,0.5))!important}" +
                       group + " [data-idx]," + group + " [data-series]{filter:none!important}"),
              std::string::npos);
    // Without such a group the page's styles are as they always were.
    const std::string plain = theme::apply_chart_theme(shell_page("twp9"), "deluxe");
    EXPECT_EQ(plain.find("data-tw-marks"), std::string::npos);
}

TEST(ApplyChartTheme, RendererFilterReferencesPointToTheMarkFilter) {
    const std::string page =
        "<title>t</title><div id=\"twp5\"><svg><rect filter=\"url(#dlxgf)\"/><rect filter=\"url(#dlxgf)\"/>"
        "<path filter=\"url(#prsf)\"/></svg></div>";
    const std::string out = theme::apply_chart_theme(page, "retro");
    // Two references to dlxgf and one to prsf make three. The rects get the mark filter here as
    // well, not the "-f" one meant for bars.
    EXPECT_EQ(count(out, "filter=\"url(#deluxe-p5)\""), 3u);
    EXPECT_EQ(out.find("dlxgf"), std::string::npos);
    EXPECT_EQ(out.find("prsf"), std::string::npos);
}

TEST(ApplyChartTheme, ThreeDPageGetsContainerStylesOnly) {
    const std::string page =
        "<head><style>.c3w{}</style><style>b{}</style></head><div id=\"twp9\" class=\"c3w\"><svg></svg></div>";
    const std::string out = theme::apply_chart_theme(page, "inferno");
    // The whole page is compared, which also shows what must not change: the wrapper gets no theme
    // class in spite of its "twp9" id, and the SVG gets no filters. The new rules are added at the
    // end of the first style element, leaving the second alone.
    EXPECT_EQ(out,
              "<head><style>.c3w{}body{}.c3w{box-shadow:0 0 0 1px rgba(200,50,0,0.22),0 0 55px "
              "rgba(180,40,0,0.6),0 0 110px rgba(100,15,0,0.3)!important}.c3w canvas{filter:sepia(0.85) "
              "saturate(3.5) hue-rotate(-15deg) brightness(0.82)!important}</style><style>b{}</style>"
              "</head><div id=\"twp9\" class=\"c3w\"><svg></svg></div>");
    // With no style element to add to, a 3D page comes back unchanged.
    const std::string no_style = "<div class=\"c3w\"></div><svg></svg>";
    EXPECT_EQ(theme::apply_chart_theme(no_style, "neon"), no_style);
}

TEST(ApplyChartTheme, UnsafeIdCharactersStayOutOfFilterIds) {
    const std::string page = "<title>t</title><div id=\"tw')x\"></div><svg></svg>";
    const std::string out = theme::apply_chart_theme(page, "glow");
    // A quote would end the id attribute and a bracket the url() reference, so each becomes an
    // underscore: "tw')x" loses its "tw" and turns into "__x". The wrapper keeps its id as
    // written.
    EXPECT_NE(out.find("<filter id='glow-__x' "), std::string::npos);
    EXPECT_NE(out.find("url(#glow-__x)"), std::string::npos);
    EXPECT_NE(out.find("id=\"tw')x\" class=\"tw-t-glow\""), std::string::npos);
}

}  // namespace
