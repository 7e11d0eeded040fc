/*
 * Checks recolouring in two forms: replacing the colour text of marked series directly in the
 * page, and inserting scripts with their configuration. Direct replacement works from the
 * data-series marks to the colour each series uses, then changes that colour wherever it stands.
 * The bindings test also depends on state held outside the page, so it must clear that state
 * before and after use.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/apply/colour.h"
#include "services/plot/config/color_bindings.h"

namespace {

using namespace tarn;
using namespace tarn::apply;

// The first series' colour also stands in a style rule, so the tests can see that a replacement
// reaches beyond the marked elements.
constexpr std::string_view SERIES_PAGE =
    "<html><head><style>.s0{fill:#636efa}</style></head><body><svg>"
    "<rect data-series=\"0\" fill=\"#636efa\"/><rect data-series=\"1\" fill=\"#ef553b\"/>"
    "<rect data-series=\"2\" fill=\"#00cc96\"/></svg></body></html>";

TEST(RecolourMethods, PaletteRecoloursSeriesEverywhere) {
    // Two colours serve three series by wrapping round: series 2 takes entry 2 % 2 = 0, which is
    // red again.
    const std::vector<std::uint64_t> red_green{0xff0000, 0x00ff00};
    EXPECT_EQ(apply_palette(std::string(SERIES_PAGE), red_green),
              "<html><head><style>.s0{fill:#ff0000}</style></head><body><svg>"
              "<rect data-series=\"0\" fill=\"#ff0000\"/><rect data-series=\"1\" fill=\"#00ff00\"/>"
              "<rect data-series=\"2\" fill=\"#ff0000\"/></svg></body></html>");
    EXPECT_EQ(apply_palette(std::string(SERIES_PAGE), {}), SERIES_PAGE);
    // Without a data-series mark the fill belongs to no series and is left alone.
    EXPECT_EQ(apply_palette("<svg><rect fill=\"#123\"/></svg>", red_green), "<svg><rect fill=\"#123\"/></svg>");
    // 0x1000000 is one more than six hex digits can hold; the expected #000000 is its low 24 bits.
    const std::vector<std::uint64_t> over{0x1000000};
    EXPECT_EQ(apply_palette("<rect data-series=\"0\" fill=\"#abc\"/>", over),
              "<rect data-series=\"0\" fill=\"#000000\"/>");
    // Two series sharing one colour text take the colour of the lower index.
    EXPECT_EQ(
        apply_palette("<rect data-series=\"1\" fill=\"#abc\"/><rect data-series=\"0\" fill=\"#abc\"/>", red_green),
        "<rect data-series=\"1\" fill=\"#ff0000\"/><rect data-series=\"0\" fill=\"#ff0000\"/>");
}

TEST(RecolourMethods, ColourTextsThatShareAPrefixKeepTheirOwnSeries) {
    // #abc is also the start of #abcdef, so a plain replacement of the short text could turn the
    // long one into #222222def.
    const std::string page = "<rect data-series=\"0\" fill=\"#abcdef\"/><rect data-series=\"1\" fill=\"#abc\"/>";
    const std::vector<std::uint64_t> two{0x111111, 0x222222};
    EXPECT_EQ(apply_palette(page, two),
              "<rect data-series=\"0\" fill=\"#111111\"/><rect data-series=\"1\" fill=\"#222222\"/>");
    // The new colour is never read again as an old one.
    EXPECT_EQ(
        apply_color_hex("<rect data-series=\"0\" fill=\"#ff0000\"/><rect data-series=\"1\" fill=\"#ff0\"/>", "#ff0000"),
        "<rect data-series=\"0\" fill=\"#ff0000\"/><rect data-series=\"1\" fill=\"#ff0000\"/>");
}

TEST(RecolourMethods, ColorHexKeepsCallerTextInsideTheAttribute) {
    EXPECT_EQ(apply_color_hex("<rect data-series=\"0\" fill=\"#abc\"/>", "#6366f1"),
              "<rect data-series=\"0\" fill=\"#6366f1\"/>");
    // Quotes and the less-than sign become entities, so the whole text stays the value of fill and
    // no onload attribute comes into being.
    EXPECT_EQ(apply_color_hex("<rect data-series=\"0\" fill=\"#abc\"/>", "red\" onload=\"x<"),
              "<rect data-series=\"0\" fill=\"red&quot; onload=&quot;x&lt;\"/>");
}

TEST(RecolourMethods, ScriptsAndTheirConfiguration) {
    const std::string page = "<html><body><svg></svg></body></html>";
    const std::string named = apply_gradient(page, "viri</script>");
    EXPECT_NE(named.find("<script>window.__tw_gradient__={scale:\"viri\\u003c/script>\"};(function(){"),
              std::string::npos);
    // With no scale name the script is still inserted, but without the configuration global.
    const std::string plain = apply_gradient(page, std::nullopt);
    EXPECT_EQ(plain.find("window.__tw_gradient__="), std::string::npos);
    EXPECT_NE(plain.find("</script></body></html>"), std::string::npos);
    EXPECT_NE(apply_zscore_heat(page).find("<script>window.__tw_zscore_heat__=true;(function(){"), std::string::npos);
    // A page with no closing body tag has no place for the script and comes back unchanged.
    EXPECT_EQ(apply_gradient("<svg></svg>", "x"), "<svg></svg>");
}

TEST(RecolourMethods, BindingsScript) {
    const std::string page = "<html><body></body></html>";
    // Bindings outlive a single call, so any left from earlier would change the result. The
    // assertion stops the test if clearing fails, since the next comparison needs an empty set.
    ASSERT_TRUE(config::color_bindings::clear());
    EXPECT_EQ(apply_color_bindings(page), page);
    // The name holds a quote and a less-than sign to show both escaped in the script's map. The
    // colour comes out in capitals, #00FF00, unlike the lower-case palette output.
    const config::color_bindings::Binding b[] = {{"a\"<b", 0x00ff00}};
    ASSERT_TRUE(config::color_bindings::bind(b));
    EXPECT_NE(apply_color_bindings(page).find("var m={\"a\\\"\\u003cb\":\"#00FF00\"}"), std::string::npos);
    // The check above is an EXPECT, so even when it fails this line runs and later tests don't
    // inherit the binding.
    ASSERT_TRUE(config::color_bindings::clear());
}

}  // namespace
