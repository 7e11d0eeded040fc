/*
 * Checks the line, band, framing and moving-value overlays by the exact text each one writes. One
 * table pairs a finished page with the settings expected in it, and a single loop then checks the
 * start and the end of every page. The start must be the untouched page, the shared kit and the
 * settings in that order. A second test shows that repeated calls add overlays and do not replace
 * earlier ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "services/plot/apply/overlay_bands.h"
#include "services/plot/apply/overlay_cadrage.h"
#include "services/plot/apply/overlay_kit.h"
#include "services/plot/apply/overlay_lines.h"
#include "services/plot/apply/overlay_moving.h"
#include "services/plot/html/picture_ink.h"

namespace {

using namespace tarn::apply;

constexpr std::string_view PAGE = "<html><head></head><body><svg></svg></body></html>";
// Hands every call its own string, so no case sees the overlay of another.
std::string P() { return std::string(PAGE); }

// The configuration each overlay writes, right after the fragment's start.
TEST(OverlayMethods, ConfigurationTexts) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::string> cols{"B", "D</script>"};
    // An empty list is not the same as no list: the cadrage cases expect r:[] for this one and
    // r:null for std::nullopt.
    const std::vector<std::string> none;
    // A missing line colour takes a default and sets own to false; a given one, even "", sets own
    // to true. Bounds are kept in the order given, so 80 and 40 are not swapped, while percentiles
    // are clamped one by one, 120 to 100 and -5 to 0. Windows and forecast lengths of 0 become 1.
    // The regression width has a floor of 0.5, which NaN also takes, but the trendline keeps 0.1.
    const std::pair<std::string, std::string> cases[] = {
        {apply_hline(P(), std::nullopt, std::nullopt, 5),
         "__tw_hline__={\"v\":5,\"c\":\"#ef4444\",\"lbl\":null,\"own\":false};"},
        {apply_hline(P(), "", "a\"b", inf), "__tw_hline__={\"v\":inf,\"c\":\"\",\"lbl\":\"a\\\"b\",\"own\":true};"},
        {apply_grid_at(P(), "#64748b", std::nullopt, 2.5), "__tw_grid_at__={vs:[2.5],c:\"#64748b\",ls:null};"},
        {apply_grid_at(P(), "red", "", -0.0), "__tw_grid_at__={vs:[-0],c:\"red\",ls:[\"\"]};"},
        {apply_mean(P(), std::nullopt), "__tw_mean__={c:\"#ef4444\",own:false};"},
        {apply_median(P(), std::nullopt), "__tw_median__={c:\"#6366f1\",own:false};"},
        {apply_median(P(), "a<b"), "__tw_median__={c:\"a\\u003cb\",own:true};"},
        {apply_reference_band(P(), "#f59e0b", 80, 40, 1.5),
         "__tw_ref_band__={\"lo\":80,\"hi\":40,\"c\":\"#f59e0b\",\"op\":1};"},
        {apply_highlight_range(P(), 9, 2, "", 0), "__tw_highlight_range__={\"lo\":9,\"hi\":2,\"c\":\"\",\"op\":0};"},
        {apply_sigma_bands(P(), "#6366f1", -1, -0.2), "__tw_sigma_bands__={\"n\":-1,\"c\":\"#6366f1\",\"op\":0};"},
        {apply_iqr_band(P(), "#6366f1", NAN), "__tw_iqr_band__={\"c\":\"#6366f1\",\"op\":NaN};"},
        {apply_percentile_band(P(), "c", 120, -5, 0.1),
         "__tw_percentile_band__={\"lo\":100,\"hi\":0,\"c\":\"c\",\"op\":0.1};"},
        {apply_rolling_std_band(P(), 0, "c", 0.15), "__tw_rolling_std_band__={\"w\":1,\"c\":\"c\",\"op\":0.15};"},
        {apply_fill_between(P(), "#6366f1", 0.15), "__tw_fill_between__={\"c\":\"#6366f1\",\"op\":0.15};"},
        {apply_cadrage(P(), cols, std::nullopt, std::nullopt),
         "__tw_cadrage__={c:[\"B\",\"D\\u003c/script>\"],r:null,f:\"#6366f1\"};"},
        {apply_cadrage(P(), none, none, "red"), "__tw_cadrage__={c:[],r:[],f:\"red\"};"},
        {apply_moving_average(P(), 0, "#f59e0b"), "__tw_moving_avg__={\"w\":1,\"c\":\"#f59e0b\"};"},
        {apply_rolling_median(P(), 3, "#a855f7"), "__tw_rolling_median__={\"w\":3,\"c\":\"#a855f7\"};"},
        {apply_cumulative_line(P(), "#6366f1"), "__tw_cumulative_line__={\"c\":\"#6366f1\"};"},
        {apply_trendline(P(), "g", 3.5), "__tw_trendline__={\"c\":\"g\",\"w\":3.5};"},
        {apply_trendline(P(), "g", 2.0), "__tw_trendline__={\"c\":\"g\",\"w\":2};"},
        {apply_trendline(P(), "g", 0.1), "__tw_trendline__={\"c\":\"g\",\"w\":0.1};"},
        {apply_scatter_regression(P(), "r", 0.1), "__tw_scatter_regression__={\"c\":\"r\",\"w\":0.5};"},
        {apply_scatter_regression(P(), "r", NAN), "__tw_scatter_regression__={\"c\":\"r\",\"w\":0.5};"},
        {apply_scatter_regression(P(), "r", inf), "__tw_scatter_regression__={\"c\":\"r\",\"w\":inf};"},
        {apply_forecast_line(P(), 0, "#8b5cf6"), "__tw_forecast_line__={\"n\":1,\"c\":\"#8b5cf6\"};"},
    };
    // Each page holds the overlay kit, then the overlay's configuration and script.
    const std::string kit = std::string(tarn::hover::picture_ink().text) + std::string(tarn::apply::overlay::kit().text);
    for (const auto& [page, cfg] : cases) {
        // Searching backwards from position 0 can match only at the very start, so 0 means the
        // page begins with this text. It also proves that the kit stands before the script.
        EXPECT_EQ(page.rfind("<html><head></head><body><svg></svg>" + kit + "<script>window." + cfg + "(function(){", 0),
                  0u)
            << cfg << "\n"
            << page.substr(0, 200);
        // The expected ending is 29 characters long; the number must change along with the text.
        EXPECT_EQ(page.substr(page.size() - 29), "\n})();</script></body></html>") << cfg;
    }
}

TEST(OverlayMethods, EachCallAddsAnOverlay) {
    // The inner call runs first, so red is the earlier overlay.
    const std::string twice = apply_hline(apply_hline(P(), "red", std::nullopt, 1), "blue", std::nullopt, 2);
    const std::size_t red = twice.find("{\"v\":1,\"c\":\"red\"");
    const std::size_t blue = twice.find("{\"v\":2,\"c\":\"blue\"");
    ASSERT_NE(red, std::string::npos);
    // A missing blue would be npos, the largest value, and the order check below would pass
    // wrongly.
    ASSERT_NE(blue, std::string::npos);
    EXPECT_LT(red, blue);
    EXPECT_EQ(apply_moving_average("<svg></svg>", 3, "red"), "<svg></svg>");
}

}  // namespace
