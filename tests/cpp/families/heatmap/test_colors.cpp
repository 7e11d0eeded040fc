// Cell colours under every colour setting, and the boundaries of unequal cells.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "heatmap_probe.h"
#include "services/plot/statistical/common/colorscale.h"
#include "services/plot/statistical/heatmap/common.h"

namespace heatmap = tarn::heatmap;
using heatmap::HeatmapSpec;

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double INFINITE = std::numeric_limits<double>::infinity();

// Three colours against the four levels used below, so the last level has to wrap round.
const std::vector<std::uint32_t> THREE = {0xaa0000, 0x00bb00, 0x0000cc};

// One call of cell_color: the settings, the position t on the scale from 0 to 1, and the colour
// expected. The text names the row when it fails.
struct ColorCase {
    const char* what;
    HeatmapSpec spec;
    double t;
    std::uint32_t rgb;
};

// Builds a changed spec inside the table. It takes a plain function pointer, so the lambdas passed
// to it cannot capture anything.
HeatmapSpec with(void (*set)(HeatmapSpec&)) {
    HeatmapSpec s;
    set(s);
    return s;
}

TEST(CellColor, FollowsTheFirstSettingThatApplies) {
    // The two-colour halves of the ramp truncate: a quarter is midway between 0x63 (99) and 0xfa
    // (250), 174.5, written as 174, where viridis rounds halves up. With five levels 0.3 falls in
    // level 1, which stands at 1 / 4, hence the same colour as the quarter row.
    const std::vector<ColorCase> cases = {
        {"ramp low", {}, 0, 0x636efa},
        {"ramp mid takes the lower half", {}, 0.5, 0xfafbfc},
        {"ramp high", {}, 1, 0xf43f5e},
        {"ramp quarter truncates", {}, 0.25, (174u << 16) | (180u << 8) | 251u},
        {"viridis low", with([](HeatmapSpec& s) { s.viridis = true; }), 0, 0x440154},
        {"viridis mid", with([](HeatmapSpec& s) { s.viridis = true; }), 0.5, 0x21908c},
        {"viridis high", with([](HeatmapSpec& s) { s.viridis = true; }), 1, 0xfde725},
        {"viridis rounds halves away", with([](HeatmapSpec& s) { s.viridis = true; }), 0.125,
         (64u << 16) | (42u << 8) | 112u},
        {"diverging is reversed red-blue", with([](HeatmapSpec& s) { s.diverging = true; }), 0.5,
         tarn::common::colorscale_color("rdbu_r", 0.5)},
        {"a scale name wins over viridis and diverging", with([](HeatmapSpec& s) {
             s.colorscale = "blues";
             s.viridis = true;
             s.diverging = true;
         }),
         0.3, tarn::common::colorscale_color("blues", 0.3)},
        {"one level acts as two, below half", with([](HeatmapSpec& s) { s.bins = 1; }), 0.49, 0x636efa},
        {"one level acts as two, from half", with([](HeatmapSpec& s) { s.bins = 1; }), 0.5, 0xf43f5e},
        {"levels snap t before the ramp", with([](HeatmapSpec& s) { s.bins = 5; }), 0.3,
         (174u << 16) | (180u << 8) | 251u},
        {"levels without a palette at NaN take the top", with([](HeatmapSpec& s) { s.bins = 5; }), NOT_A_NUMBER,
         0xf43f5e},
    };
    for (const ColorCase& c : cases) EXPECT_EQ(heatmap::cell_color(c.spec, c.t), c.rgb) << c.what;
}

TEST(CellColor, LevelsWithAPaletteWinOverEverything) {
    HeatmapSpec s;
    s.bins = 4;
    s.palette = THREE;
    s.colorscale = "viridis";
    s.viridis = true;
    const std::vector<std::pair<double, std::uint32_t>> cases = {
        {0, 0xaa0000}, {0.3, 0x00bb00}, {0.6, 0x0000cc}, {1, 0xaa0000}, {-0.5, 0xaa0000}, {NOT_A_NUMBER, 0xaa0000}};
    for (auto [t, rgb] : cases) EXPECT_EQ(heatmap::cell_color(s, t), rgb) << t;
}

TEST(Cumulative, SpreadsTheSpanOverCountedWeights) {
    struct Case {
        std::vector<double> weights;
        std::int32_t span;
        std::vector<std::int32_t> bounds;
    };
    // Running sums are rounded, not single sizes, so thirds of 100 give 33, 67 and 100 and nothing
    // is lost at the end. Negative, NaN and infinite weights count as 0 and leave an empty cell.
    // If no weight counts, all boundaries stay at 0. There is one boundary more than there are
    // weights.
    const std::vector<Case> cases = {
        {{1, 1, 2}, 100, {0, 25, 50, 100}},
        {{1, 1, 1}, 100, {0, 33, 67, 100}},
        {{2, -1, 2}, 100, {0, 50, 50, 100}},
        {{0, 0}, 100, {0, 0, 0}},
        {{1, NOT_A_NUMBER, INFINITE, 1}, 10, {0, 5, 5, 5, 10}},
        {{}, 100, {0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(heatmap::cumulative(c.weights, c.weights.size(), c.span), c.bounds);
    }
}

}  // namespace
