/*
 * Checks the label steps of html::apply_kwarg_chains, which put their settings into the page as
 * window.__tw_*__ assignments. Each test fills a ChartOpts and passes it to run(), which applies
 * the steps to a recording and a direct page and insists on equal text. Covered are the options
 * that start a step, the defaults and limits applied to its values, and the order in which the
 * steps write.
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

TEST(KwargOverlayLabels, StepsRunWithTheirDefaults) {
    struct Case {
        void (*set)(ChartOpts&);
        const char* expected;  // a text the page must then hold
    };
    // Unset fields show their defaults in the expected text. Out-of-range numbers are adjusted,
    // not refused: a margin of -2.5 is written as 2.5, and a top_n of 0 is raised to 1.
    const Case cases[] = {
        {[](ChartOpts& o) { o.value_labels = true; }, R"(window.__tw_value_labels__={"d":0,"c":"#475569"};)"},
        {[](ChartOpts& o) {
             // A colour starts the value labels even when the switch itself is false; the switch
             // at false with no colour does not.
             o.value_labels = false;
             o.value_labels_color = "#000000";
         },
         R"(window.__tw_value_labels__={"d":0,"c":"#000000"};)"},
        {[](ChartOpts& o) { o.value_labels_decimals = 3; }, R"(window.__tw_value_labels__={"d":3,"c":"#475569"};)"},
        {[](ChartOpts& o) { o.error_bars_margin = -2.5; }, R"(window.__tw_error_bars__={"m":2.5,"c":"#475569"};)"},
        {[](ChartOpts& o) { o.delta_labels = true; }, R"(window.__tw_delta_labels__={"pc":"#22c55e","nc":"#ef4444"};)"},
        {[](ChartOpts& o) { o.rank_badges_top_n = 0; }, R"(window.__tw_rank_badges__={"n":1,"c":"#6366f1"};)"},
        {[](ChartOpts& o) { o.box_annotate_color = "teal"; }, R"(window.__tw_box_annotate__={"c":"teal"};)"},
        {[](ChartOpts& o) { o.pct_of_total_color = "red"; }, R"(window.__tw_pct_of_total__={"d":1,"c":"red"};)"},
        {[](ChartOpts& o) { o.correlation_badge_color = "a"; }, R"(window.__tw_correlation_badge__={"c":"a"};)"},
        {[](ChartOpts& o) { o.growth_badge_color = "b"; }, R"(window.__tw_growth_badge__={"c":"b"};)"},
        {[](ChartOpts& o) {
             o.diff_from_mean = true;
             o.diff_from_mean_neg_color = "navy";
         },
         R"(window.__tw_diff_from_mean__={"pc":"#22c55e","nc":"navy"};)"},
    };
    for (const Case& c : cases) {
        ChartOpts o;
        c.set(o);
        EXPECT_NE(run(o).find(c.expected), std::string::npos) << c.expected;
    }
}

// Unlike the value label, box or growth badge colours, these colours only adjust a step that its
// own switch or number starts. Switches set to false count as not asked for.
TEST(KwargOverlayLabels, ColoursAloneStartNoLabels) {
    utils::GLOBAL_DESPINE = false;
    ChartOpts o;
    o.delta_labels_pos_color = "red";
    o.diff_from_mean_pos_color = "red";
    o.error_bars_color = "red";
    o.rank_badges_color = "red";
    o.value_labels = false;
    o.delta_labels = false;
    EXPECT_EQ(run(o), PAGE);
}

TEST(KwargOverlayLabels, LabelsStackInStepOrder) {
    // Set in the reverse of the expected order, so the result shows that the steps' own order
    // decides, not the order of assignment.
    ChartOpts o;
    o.diff_from_mean = true;
    o.pct_of_total = true;
    o.rank_badges_top_n = 2;
    o.delta_labels = true;
    o.error_bars_margin = 1;
    o.value_labels = true;
    const std::string out = run(o);
    std::size_t at = 0;
    for (const char* feature :
         {"value_labels", "error_bars", "delta_labels", "rank_badges", "pct_of_total", "diff_from_mean"}) {
        const std::size_t next = out.find(std::string("window.__tw_") + feature + "__=");
        // Must be an ASSERT: npos is the largest size_t, so a missing feature would pass the
        // greater-than check below.
        ASSERT_NE(next, std::string::npos) << feature;
        EXPECT_GT(next, at) << feature;
        at = next;
    }
}

}  // namespace
