// Texts set around a centre on their own rays: the ring that keeps them
// inside a frame, and texts moved along their rays off the texts there.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "services/plot/statistical/common/radial_labels.h"

namespace {

using tarn::common::LabelBox;
using tarn::common::RayLabel;
using tarn::common::RingLabel;

constexpr double PI = std::numbers::pi;
constexpr double UP = -PI / 2, RIGHT = 0, DOWN = PI / 2, LEFT = PI;

void expect_box(const LabelBox& b, double x0, double y0, double x1, double y1) {
    EXPECT_NEAR(b.x0, x0, 1e-9);
    EXPECT_NEAR(b.y0, y0, 1e-9);
    EXPECT_NEAR(b.x1, x1, 1e-9);
    EXPECT_NEAR(b.y1, y1, 1e-9);
}

TEST(RadialLabels, TextRunningAlongItsRay) {
    // Straight up: the text runs from its point to 30 above, 10 wide.
    expect_box(tarn::common::along_ray(UP, 30, 10), -5, -30, 5, 0);
    // To the left: its far end 30 before its point, half its height each side.
    expect_box(tarn::common::along_ray(LEFT, 30, 10), -30, -5, 0, 5);
    // Down to the right at 45 degrees: the band's corners widen the box.
    const double d = 30 / std::sqrt(2.0), h = 5 / std::sqrt(2.0);
    expect_box(tarn::common::along_ray(PI / 4, 30, 10), -h, -h, d + h, d + h);
}

TEST(RadialLabels, TextWidthsCountCharactersNotBytes) {
    EXPECT_DOUBLE_EQ(tarn::common::text_run("abcd", 10), 24);
    EXPECT_DOUBLE_EQ(tarn::common::text_run("\xc3\xa9t\xc3\xa9", 10), 18);  // three letters
    EXPECT_DOUBLE_EQ(tarn::common::text_run("", 10), 0);
}

// A ring around (100, 100) of radius 60, its labels 10 beyond it.
TEST(RadialLabels, RingFittedToItsFrame) {
    const LabelBox picture{0, 0, 200, 200};
    struct Case {
        const char* what;
        std::vector<RingLabel> labels;
        LabelBox frame;
        double radius;
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case& c : {
             Case{"labels inside the frame keep the ring", {{UP, tarn::common::centred_box(20, 10)}}, picture, 60},
             // Its top at 100 - (R + 10) - 5 must stay below 30: R = 55.
             Case{"a label on the top ray under a title",
                  {{UP, tarn::common::centred_box(20, 10)}},
                  tarn::common::below(30),
                  55},
             // A text 30 long reading up: 100 - (R + 10) - 30 >= 30, R = 30.
             Case{"a long text reading outward",
                  {{UP, tarn::common::along_ray(UP, 30, 10)}},
                  tarn::common::below(30),
                  30},
             // Under a frame top at 80: straight up, (R + 10) + 5 <= 20 gives
             // 5; a ray half as steep climbs half as fast, (R + 10) / 2 + 5 <= 20.
             Case{"a label straight up under a low frame", {{UP, tarn::common::centred_box(20, 10)}},
                  tarn::common::below(80), 5},
             Case{"a slanted ray", {{-PI / 6, tarn::common::centred_box(20, 10)}}, tarn::common::below(80), 20},
             // Every side bounds on its own; the tightest wins.
             Case{"the tightest side",
                  {{RIGHT, tarn::common::centred_box(20, 10)}, {DOWN, tarn::common::centred_box(20, 10)}},
                  {-inf, -inf, 170, 190},
                  50},
             Case{"a label right against the right edge",
                  {{RIGHT, tarn::common::centred_box(40, 10)}},
                  {-inf, -inf, 150, inf},
                  20},
             Case{"no room at all gives no ring",
                  {{UP, tarn::common::centred_box(20, 10)}},
                  tarn::common::below(200),
                  0},
             Case{"no labels", {}, tarn::common::below(200), 60},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(tarn::common::fit_ring(100, 100, 60, 10, c.labels, c.frame), c.radius, 1e-9);
    }
}

// Labels 20 wide and 10 high centred on their points around (0, 0).
RayLabel level(double angle, double radius) { return {angle, radius, tarn::common::centred_box(20, 10)}; }

TEST(RadialLabels, LabelsMoveAlongTheirRaysOffTheTextsThere) {
    struct Case {
        const char* what;
        std::vector<RayLabel> labels;
        std::vector<LabelBox> fixed;
        tarn::common::RaySearch search;
        std::vector<double> radii;
    };
    for (const Case& c : {
             Case{"apart already", {level(UP, 50), level(DOWN, 50)}, {}, {}, {50, 50}},
             // The second starts 4 above the first; it needs 11 between the
             // centres (10 high and a gap of 1): 7 steps out.
             Case{"the later of two on one ray moves out", {level(UP, 50), level(UP, 54)}, {}, {}, {50, 61}},
             // A fixed text from 55 to 65 above the centre: the label's top at
             // r + 5 must stay below it, so it leaves outward past it.
             Case{"off a fixed text", {level(UP, 58)}, {{-10, -65, 10, -55}}, {}, {71}},
             Case{"beyond its reach it keeps its own place",
                  {level(UP, 58)},
                  {{-10, -65, 10, -55}},
                  {.reach = 5},
                  {58}},
             // With no room outward, it steps back short of its place.
             Case{"back when outward is blocked",
                  {level(UP, 58)},
                  {{-10, -120, 10, -55}},
                  {.reach = 10, .back = 10},
                  {49}},
             // A label sideways off the ray moves along it all the same.
             Case{"past a text on its ray, touching allowed", {level(RIGHT, 50)}, {{35, -5, 65, 5}}, {.gap = 0}, {75}},
         }) {
        SCOPED_TRACE(c.what);
        const std::vector<double> radii = tarn::common::place_along_rays(0, 0, c.labels, c.fixed, c.search);
        ASSERT_EQ(radii.size(), c.radii.size());
        for (std::size_t i = 0; i < radii.size(); ++i) EXPECT_NEAR(radii[i], c.radii[i], 1e-9) << i;
    }
}

TEST(RadialLabels, EveryLabelPlacedStandsClearOfTheOthers) {
    // Twelve labels crowded on a small circle, as the short wedges of a rose
    // put their values: wherever each ends, no two boxes meet.
    std::vector<RayLabel> labels;
    for (int i = 0; i < 12; ++i) labels.push_back(level(2 * PI * i / 12, 14));
    const std::vector<double> radii = tarn::common::place_along_rays(0, 0, labels, {}, {.reach = 200});
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_GE(radii[i], 14);
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(tarn::common::placed(0, 0, labels[i], radii[i]).meets(
                tarn::common::placed(0, 0, labels[j], radii[j]), 1))
                << i << " " << j;
        }
    }
}

}  // namespace
