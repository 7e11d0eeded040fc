/*
 * Checks the overlay steps of html::apply_kwarg_chains, such as reference lines, bands and trend
 * lines, through the window.__tw_*__ configuration each one writes into the page. run() applies
 * the options to a recording and a direct page, requires equal text and returns it. The tests look
 * at the written values, at options that have no effect without their partner, and at the order of
 * the steps.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/plot/chart_input/types.h"
#include "services/plot/post_pass/kwarg_chains.h"
#include "services/plot/utils/style_defaults.h"

namespace {

using namespace tarn;
using chart_input::ChartOpts;

constexpr std::string_view PAGE = "<html><head></head><body><svg data-tw=\"50,36,700,360\"></svg></body></html>";

// The page after the option steps, the same whether the page records the
// steps' text (a builder's page without frames) or takes it at once.
std::string run_steps(std::string_view page, const ChartOpts& o, bool scene3d = false) {
    html::Page recorded(std::string(page), {.scene3d = scene3d});
    html::apply_kwarg_chains(recorded, o);
    html::Page written = html::Page::of_text(std::string(page));
    html::apply_kwarg_chains(written, o);
    const std::string out = std::move(written).finish();
    EXPECT_EQ(std::move(recorded).finish(), out);
    return out;
}

std::string run(const ChartOpts& o) { return run_steps(PAGE, o); }

TEST(KwargOverlays, StepsWriteTheirConfigurations) {
    utils::GLOBAL_DESPINE = false;
    struct Case {
        void (*set)(ChartOpts&);
        const char* expected;
    };
    // Numbers are brought into range before they are written: a moving average window of 0 becomes
    // 1, and an opacity of 3 becomes 1. The highlight range keeps its ends as given, so 4 and 2
    // are not swapped. For the hline, an absent label is written as null, and own turns from false
    // to true once colour and label are given.
    const Case cases[] = {
        {[](ChartOpts& o) { o.hline_value = 5; }, "window.__tw_hline__={\"v\":5,\"c\":\"#ef4444\",\"lbl\":null,\"own\":false};"},
        {[](ChartOpts& o) {
             o.hline_value = 1.5;
             o.hline_color = "blue";
             o.hline_label = "goal";
         },
         "window.__tw_hline__={\"v\":1.5,\"c\":\"blue\",\"lbl\":\"goal\",\"own\":true};"},
        {[](ChartOpts& o) { o.cumulative_line_color = "#123"; }, "window.__tw_cumulative_line__={\"c\":\"#123\"};"},
        {[](ChartOpts& o) { o.moving_average_window = 0; }, "window.__tw_moving_avg__={\"w\":1,\"c\":\"#f59e0b\"};"},
        {[](ChartOpts& o) { o.fill_between_color = "red"; }, "window.__tw_fill_between__={\"c\":\"red\",\"op\":0.15};"},
        {[](ChartOpts& o) {
             o.highlight_range_low = 4;
             o.highlight_range_high = 2;
         },
         "window.__tw_highlight_range__={\"lo\":4,\"hi\":2,\"c\":\"#6366f1\",\"op\":0.12};"},
        {[](ChartOpts& o) {
             o.iqr_band_color = "teal";
             o.iqr_band_opacity = 3;
         },
         "window.__tw_iqr_band__={\"c\":\"teal\",\"op\":1};"},
        {[](ChartOpts& o) { o.scatter_regression_color = "red"; },
         "window.__tw_scatter_regression__={\"c\":\"red\",\"w\":2};"},
        {[](ChartOpts& o) { o.rolling_std_band_window = 7; },
         "window.__tw_rolling_std_band__={\"w\":7,\"c\":\"#6366f1\",\"op\":0.15};"},
        {[](ChartOpts& o) { o.forecast_line_periods = 4; }, "window.__tw_forecast_line__={\"n\":4,\"c\":\"#8b5cf6\"};"},
        {[](ChartOpts& o) {
             o.percentile_band_low = 5;
             o.percentile_band_high = 95;
         },
         "window.__tw_percentile_band__={\"lo\":5,\"hi\":95,\"c\":\"#6366f1\",\"op\":0.1};"},
    };
    // A fresh ChartOpts for each case keeps one step's settings out of the next page.
    for (const Case& c : cases) {
        ChartOpts o;
        c.set(o);
        EXPECT_NE(run(o).find(c.expected), std::string::npos) << c.expected;
    }
}

TEST(KwargOverlays, SecondOptionsAloneDoNothing) {
    // This test compares the whole page, so the process-wide flag is cleared first; the result
    // must not hang on a value left by another test.
    utils::GLOBAL_DESPINE = false;
    ChartOpts o;
    o.hline_color = "red";
    o.hline_label = "x";
    o.moving_average_color = "red";
    o.fill_between_opacity = 0.5;
    // A range needs both of its ends: the low end alone starts no highlight, and the high end
    // alone, set further down, starts no percentile band.
    o.highlight_range_low = 1;
    o.iqr_band_opacity = 0.5;
    o.scatter_regression_width = 3;
    o.rolling_std_band_color = "red";
    o.forecast_line_color = "red";
    o.percentile_band_high = 90;
    EXPECT_EQ(run(o), PAGE);
}

TEST(KwargOverlays, StepsRunInTableOrder) {
    utils::GLOBAL_DESPINE = false;
    ChartOpts o;
    // Options are set from the last step to the first, so the order found in the page can only
    // come from the steps themselves. The highlight range at 0 and 0 is still written: zero counts
    // as a given value.
    o.percentile_band_low = 1;
    o.percentile_band_high = 2;
    o.forecast_line_periods = 1;
    o.rolling_std_band_window = 1;
    o.scatter_regression_color = "r";
    o.iqr_band_color = "r";
    o.highlight_range_low = 0;
    o.highlight_range_high = 0;
    o.fill_between_color = "r";
    o.moving_average_window = 1;
    o.cumulative_line_color = "r";
    o.hline_value = 1;
    const std::string page = run(o);
    // Each name includes the closing "__=", so the search finds the assignment of the
    // configuration and not a plain mention of the variable.
    const char* order[] = {
        "__tw_hline__=",           "__tw_cumulative_line__=", "__tw_moving_avg__=",         "__tw_fill_between__=",
        "__tw_highlight_range__=", "__tw_iqr_band__=",        "__tw_scatter_regression__=", "__tw_rolling_std_band__=",
        "__tw_forecast_line__=",   "__tw_percentile_band__="};
    std::size_t at = 0;
    for (const char* g : order) {
        const std::size_t found = page.find(g);
        // Stops here on a missing name, because npos is the largest size_t and would pass the
        // order check that follows.
        ASSERT_NE(found, std::string::npos) << g;
        EXPECT_GT(found, at) << g;
        // Moving the mark forward makes each step compare with its direct predecessor, which
        // together proves the full order.
        at = found;
    }
}

}  // namespace
