/*
 * Checks that the badge edits write their colour as a configuration object at the start of their
 * script. The script must follow the shared overlay parts and stand last in the body, and a page
 * without a body stays as it is.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/plot/apply/overlay_badges.h"
#include "services/plot/apply/overlay_kit.h"
#include "services/plot/html/picture_ink.h"

namespace {

using namespace tarn::apply;

constexpr std::string_view PAGE = "<html><body><svg></svg></body></html>";

TEST(OverlayBadges, ColourConfigurationBeforeTheScript) {
    struct Case {
        std::string page;
        const char* head;
    };
    // A colour is written as a script string: a closing script tag in it has its "<" escaped, and
    // an empty colour stays an empty string.
    const Case cases[] = {
        {apply_stats_badge(std::string(PAGE), "#6366f1"), "<script>window.__tw_stats_badge__={\"c\":\"#6366f1\"};"},
        {apply_growth_badge(std::string(PAGE), "</script>"),
         "<script>window.__tw_growth_badge__={\"c\":\"\\u003c/script>\"};"},
        {apply_correlation_badge(std::string(PAGE), ""), "<script>window.__tw_correlation_badge__={\"c\":\"\"};"},
    };
    // Both offsets are counted from the page: 23 characters lead up to the end of the svg, after
    // which the ink and the kit come first, and the closing script, body and html tags also make
    // 23.
    for (const Case& c : cases) {
        // After the overlay kit, which the document takes first.
        EXPECT_EQ(c.page.find(c.head), 23u + tarn::hover::picture_ink().text.size() + tarn::apply::overlay::kit().text.size()) << c.head;
        EXPECT_EQ(c.page.find("</script></body></html>"), c.page.size() - 23) << c.head;
    }
    EXPECT_EQ(apply_stats_badge("<svg></svg>", "x"), "<svg></svg>");
}

}  // namespace
