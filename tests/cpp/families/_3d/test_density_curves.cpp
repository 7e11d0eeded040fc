// The density curves of the 3D kde, ridgeline and violin scenes: the grid
// they are read on follows the samples at any scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "services/plot/statistical/_3d/density_curves.h"

namespace _3d = tarn::_3d;

namespace {

// The grid's ends and the density's peak over it, relative to the samples'.
struct Curve {
    double first, last, peak_at;
};

Curve curve_of(const std::vector<double>& values) {
    const _3d::Arrays3d a = _3d::density_curves({{"g", values}}, 100);
    const auto peak = std::max_element(a.z.begin(), a.z.end());
    return {a.x.front(), a.x.back(), a.x[static_cast<std::size_t>(peak - a.z.begin())]};
}

TEST(DensityCurves, GridFollowsTheSamplesAtAnyScale) {
    // Samples spanning 1.9: 12 % of it either side, at 1e12 as at 1. Near
    // 1e-9 the samples, within 0.1 of each other, take ten times their
    // range: the grid is 3.4 times as wide as they are, not 1e8 times, and
    // the curve peaks where theirs does.
    const std::vector<double> base{4.1, 5.2, 4.8, 6.0, 5.5};
    struct Row {
        double scale, pad;
    };
    const Curve plain = curve_of(base);
    for (const Row& r : {Row{1, 0.12 * 1.9}, Row{1e12, 0.12 * 1.9}, Row{1e-9, 1.2 * 1.9}}) {
        std::vector<double> scaled;
        for (double v : base) scaled.push_back(v * r.scale);
        const Curve c = curve_of(scaled);
        EXPECT_NEAR(c.first / r.scale, 4.1 - r.pad, 1e-9) << r.scale;
        EXPECT_NEAR(c.last / r.scale, 6.0 + r.pad, 1e-9) << r.scale;
        EXPECT_NEAR(c.peak_at / r.scale, plain.peak_at, 0.05) << r.scale;
    }
}

TEST(DensityCurves, EqualSamplesKeepAGridAroundThem) {
    // Equal samples: a grid of 0.12 either side, or 12 % of their magnitude
    // below 1; all zero still gets the grid of 0.12.
    struct Row {
        double value, pad;
    };
    for (const Row& r : {Row{3, 0.12}, Row{3e-9, 0.36e-9}, Row{0, 0.12}}) {
        const _3d::Arrays3d a = _3d::density_curves({{"g", {r.value, r.value}}}, 11);
        EXPECT_NEAR(a.x.front(), r.value - r.pad, 1e-15) << r.value;
        EXPECT_NEAR(a.x.back(), r.value + r.pad, 1e-15) << r.value;
    }
}

}  // namespace
