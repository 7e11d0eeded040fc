/*
 * Checks which text html::apply_kwarg_chains adds to a page for the plot options, and that a page
 * stays as it was when no step applies. The run helpers apply the same options to a recording page
 * and to a directly written one, require equal results and return the text, which the tests search
 * for fragments or compare whole. utils::GLOBAL_DESPINE is process-wide state beside the options,
 * so a test that turns it on has to put it back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "services/plot/chart_input/types.h"
#include "services/plot/post_pass/kwarg_chains.h"
#include "services/plot/utils/style_defaults.h"

namespace {

using namespace tarn;
using chart_input::ChartOpts;

constexpr std::string_view PAGE =
    "<html><head></head><body><div><svg data-tw=\"50,36,700,360\"></svg></div></body></html>";
// Carries the class="c3w" that run() looks for, and the yaw and pitch values that orientation3d
// rewrites.
constexpr std::string_view PAGE_3D =
    "<html><head></head><body><div id=\"s7\" class=\"c3w\"><button>x</button></div><script>var yaw=0.785,pitch=0.6,"
    "zoom=1.0;</script></body></html>";

// The page after the option steps, the same whether the page records the
// steps' text (a builder's page without frames) or takes it at once.
std::string run_steps(std::string_view page, const ChartOpts& o, bool scene3d = false) {
    // Each page gets its own copy of the text, because the steps change it and finish() is called
    // on an rvalue. A difference between the two modes is reported without stopping the test.
    html::Page recorded(std::string(page), {.scene3d = scene3d});
    html::apply_kwarg_chains(recorded, o);
    html::Page written = html::Page::of_text(std::string(page));
    html::apply_kwarg_chains(written, o);
    const std::string out = std::move(written).finish();
    EXPECT_EQ(std::move(recorded).finish(), out);
    return out;
}

// Derives the scene3d flag from the page text, so a test cannot pair a page with the wrong flag.
std::string run(std::string_view page, const ChartOpts& o) {
    return run_steps(page, o, page.find("class=\"c3w\"") != std::string_view::npos);
}

TEST(KwargChains, NoOptionLeavesThePage) {
    utils::GLOBAL_DESPINE = false;
    EXPECT_EQ(run(PAGE, ChartOpts{}), PAGE);
    EXPECT_EQ(run(PAGE_3D, ChartOpts{}), PAGE_3D);
}

TEST(KwargChains, StepsFireOnTheirOptions) {
    struct Case {
        const char* name;
        void (*set)(ChartOpts&);
        const char* expected;  // a text the page must then hold
    };
    // Each case sets one option on a fresh ChartOpts, so a fragment cannot come from a neighbour.
    // The empty watermark still writes its div: being set counts, not the content. The title
    // colour shows escaping inside a style, a<b giving a&lt;b.
    const Case cases[] = {
        {"despine", [](ChartOpts& o) { o.despine = true; }, "<style>.tw-ax-x,.tw-ax-y{display:none!important}</style>"},
        {"no_value", [](ChartOpts& o) { o.no_value = true; }, "<style>.tw-val{display:none!important}</style>"},
        {"watermark", [](ChartOpts& o) { o.watermark_text = ""; }, "<div class=\"tw-watermark\"></div>"},
        {"caption", [](ChartOpts& o) { o.caption = "c"; }, "window.__tw_caption__=\"c\";"},
        {"glow", [](ChartOpts& o) { o.glow_color = "#123"; }, "flood-color=\"#123\""},
        {"subtitle", [](ChartOpts& o) { o.subtitle = "s"; }, "window.__tw_subtitle__=\"s\";"},
        {"shadow", [](ChartOpts& o) { o.shadow_blur = 10; }, "box-shadow:0 5px 10px -8px rgba(0,0,0,.35) !important"},
        {"pulse", [](ChartOpts& o) { o.pulse_duration = 1.5; }, "animation:tw-pulse 1.5s ease-in-out infinite"},
        {"outline", [](ChartOpts& o) { o.outline_color = "red"; }, "stroke:red !important;stroke-width:2px"},
        {"log", [](ChartOpts& o) { o.log_scale = true; }, "window.__twlg__=1;"},
        {"zscore", [](ChartOpts& o) { o.zscore_heat = true; }, "window.__tw_zscore_heat__=true;"},
        {"colorbar", [](ChartOpts& o) { o.colorbar_position = "top"; }, "top:10px;left:50%;"},
        {"title colour", [](ChartOpts& o) { o.title_color = "a<b"; }, "<style>.tw-ttl{fill:a&lt;b!important}</style>"},
    };
    for (const Case& c : cases) {
        ChartOpts o;
        c.set(o);
        EXPECT_NE(run(PAGE, o).find(c.expected), std::string::npos) << c.name;
    }
}

// The colours and the width only adjust a step that another option starts, and export_button needs
// a 3D page. An explicit despine = false also wins over a true GLOBAL_DESPINE.
TEST(KwargChains, OptionsThatDoNothingAlone) {
    ChartOpts o;
    o.pulse_color = "red";
    o.outline_width = 3;
    o.shadow_color = "red";
    o.export_button = true;
    o.despine = false;
    utils::GLOBAL_DESPINE = true;
    EXPECT_EQ(run(PAGE, o), PAGE);
    // Later tests in the same process would otherwise start with the flag on. EXPECT_EQ does not
    // leave the test, so a failed comparison still gets here.
    utils::GLOBAL_DESPINE = false;
}

TEST(KwargChains, NoOptionMakesNoCopyOfThePage) {
    utils::GLOBAL_DESPINE = false;
    std::string page(PAGE);
    page.append(1000, ' ');  // beyond any short-string buffer
    // Taken after append, which may reallocate. Moving a heap-held string hands over its buffer,
    // so the same address after finish() shows that the text was not copied on the way.
    const char* bytes = page.data();
    html::Page edited(std::move(page));
    html::apply_kwarg_chains(edited, ChartOpts{});
    EXPECT_EQ(std::move(edited).finish().data(), bytes);
}

TEST(KwargChains, LegendPositionOnAFlatPage) {
    struct Case {
        const char* option;
        const char* expected;
    };
    // Exact keywords pass, anything else is "right"; "none" hides the legend
    // and writes no legend script (which would build a legend from the marks).
    const Case cases[] = {
        {"top", "<script>window.__tw_legend_pos__=\"top\";{window.__twleg__=1;"},
        {"bottom", "window.__tw_legend_pos__=\"bottom\";"},
        {"Top", "window.__tw_legend_pos__=\"right\";"},
        {"", "window.__tw_legend_pos__=\"right\";"},
        {"none", "<style>g[data-legend]{display:none!important}</style></head>"},
    };
    for (const Case& c : cases) {
        ChartOpts o;
        o.legend_position = c.option;
        const std::string out = run(PAGE, o);
        EXPECT_NE(out.find(c.expected), std::string::npos) << c.option;
        // Checks both directions: the variable is missing for "none" and present for the other
        // options.
        EXPECT_EQ(out.find("__tw_legend_pos__") == std::string::npos, std::string_view(c.option) == "none")
            << c.option;
    }
}

// The settings land in one JSON object that holds just the options that were set. The orientation
// "top" replaces pitch 0.6 by 1.4800 and reprints yaw 0.785 with four decimals, while zoom keeps
// its text. On the flat page export_button changes nothing.
TEST(KwargChains, ThreeDimensionalPageSettings) {
    ChartOpts o;
    o.legend_position = "bottom";
    o.title_color = "#ff0000";
    o.orientation3d = "top";
    const std::string out = run(PAGE_3D, o);
    EXPECT_NE(out.find("{\"legend\":true,\"legendPos\":\"bottom\",\"titleColor\":\"#ff0000\"}"), std::string::npos);
    EXPECT_NE(out.find("var yaw=0.7850,pitch=1.4800,zoom=1.0;"), std::string::npos);
    ChartOpts exp;
    exp.export_button = true;
    EXPECT_NE(run(PAGE_3D, exp).find("{\"exportBtn\":true}"), std::string::npos);
    EXPECT_EQ(run(PAGE, exp), PAGE);
}

TEST(KwargChains, TerrainSceneAsksForAColourBar) {
    struct Case {
        std::optional<std::string> scene;
        bool three_d;
        bool bar_at_right;
    };
    // Scene names match exactly, so "Terrain" gets no bar, and "terrain" on the flat page gets
    // none either. Neither page contains "right:10px;" beforehand, so finding it means the bar was
    // added.
    const Case cases[] = {
        {std::nullopt, true, false}, {"terrain", true, true}, {"fr_mountain", true, true}, {"dense", true, true},
        {"Terrain", true, false},    {"tower", true, false},  {"terrain", false, false},
    };
    for (const Case& c : cases) {
        ChartOpts o;
        o.scene = c.scene;
        const std::string out = run(c.three_d ? PAGE_3D : PAGE, o);
        EXPECT_EQ(out.find("right:10px;") != std::string::npos, c.bar_at_right) << c.scene.value_or("-") << c.three_d;
        // Where no bar is due, the scene option must leave the page unchanged, not merely without
        // a bar.
        if (!c.bar_at_right) EXPECT_EQ(out, c.three_d ? PAGE_3D : PAGE);
    }
}

}  // namespace
