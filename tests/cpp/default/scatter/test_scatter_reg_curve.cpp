// The regression curve of the scatter pages, from the worked examples.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "services/plot/default/scatter/reg_curve.h"

using tarn::scatter::scatter_reg_curve;

namespace {

using Pt = std::pair<std::int32_t, std::int32_t>;
const std::vector<double> X = {1, 2, 3, 4, 5};
const std::vector<double> Y = {2, 4.1, 5.9, 8.2, 9.9};

std::optional<tarn::scatter::CurvePoints> example(std::string_view kind) {
    return scatter_reg_curve(X, Y, kind, 1, 5, 2, 7.9, 824, 456);
}

TEST(ScatterRegCurve, WorkedExamples) {
    const auto linear = example("linear");
    ASSERT_TRUE(linear);
    EXPECT_EQ(linear->front(), (Pt{56, 490}));
    EXPECT_EQ((*linear)[1], (Pt{66, 484}));
    EXPECT_EQ(linear->back(), (Pt{880, 31}));

    const auto poly = example("polynomial2");
    ASSERT_TRUE(poly);
    EXPECT_EQ(poly->front(), (Pt{56, 492}));
    EXPECT_EQ(poly->back(), (Pt{880, 33}));

    // Below the plot's bottom edge (492) at x = 1: the fit lies under y_min there.
    const auto log = example("log");
    ASSERT_TRUE(log);
    EXPECT_EQ(log->front(), (Pt{56, 526}));
    EXPECT_EQ(log->back(), (Pt{880, 79}));

    // The exponential fit leaves the plot at the top and is held at 0.
    const auto exp = example("exp");
    ASSERT_TRUE(exp);
    EXPECT_EQ(exp->front().first, 56);
    EXPECT_EQ(exp->back().second, 0);
}

TEST(ScatterRegCurve, NothingWhenNoModelFits) {
    EXPECT_FALSE(scatter_reg_curve({{1.0}}, {{2.0}}, "linear", 0, 1, 0, 1, 100, 100));
    EXPECT_FALSE(scatter_reg_curve(X, {}, "linear", 0, 1, 0, 1, 100, 100));
    for (std::string_view kind : {"Linear", "poly2", ""}) EXPECT_FALSE(example(kind)) << kind;
    const std::vector<double> same_x = {3, 3, 3};
    const std::vector<double> ys = {1, 2, 3};
    EXPECT_FALSE(scatter_reg_curve(same_x, ys, "linear", 0, 5, 0, 5, 100, 100));
    // Only one positive x for "log", one positive y for "exp".
    EXPECT_FALSE(scatter_reg_curve(std::vector<double>{-1, 0, 2}, ys, "log", -1, 2, 1, 2, 100, 100));
    EXPECT_FALSE(scatter_reg_curve(ys, std::vector<double>{-1, 0, 2}, "exp", 1, 3, -1, 3, 100, 100));
}

TEST(ScatterRegCurve, LogStartsAtTheSmallestPositiveX) {
    // Fitted on x = 2 and 4 only: y = a + b ln x through (2, 1) and (4, 2).
    const std::vector<double> xs = {-1, 0, 2, 4};
    const std::vector<double> ys = {5, 5, 1, 2};
    // y_min 0.005 puts the fitted values mid-pixel, away from rounding edges.
    const auto curve = scatter_reg_curve(xs, ys, "log", -1, 4, 0.005, 4, 500, 400);
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->front(), (Pt{56 + 300, 436 - 99}));  // x = 2 lies 3/5 across; y = 1 at 99.5 px up
    EXPECT_EQ(curve->back(), (Pt{556, 436 - 199}));
}

TEST(ScatterRegCurve, ExpSkipsNonPositiveY) {
    // y = e^x through (0, 1) and (1, e); the -3 is left out of the fit.
    const std::vector<double> xs = {0, 1, 2};
    const std::vector<double> ys = {1, std::exp(1.0), -3};
    const auto curve = scatter_reg_curve(xs, ys, "exp", 0, 1, 0, std::exp(1.0), 100, 100);
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->front(), (Pt{56, 100}));  // y = 1 is 36.8 px up
    EXPECT_EQ(curve->back().first, 156);
    EXPECT_NEAR(curve->back().second, 36, 1);  // y = e at the top
}

TEST(ScatterRegCurve, CurveIsHeldInItsBand) {
    const std::vector<double> ys_high = {1000, 1000};
    const std::vector<double> ys_low = {-1000, -1000};
    const std::vector<double> xs = {0, 1};
    // y constant: slope 0. Far above the data: 0; far below: ph + 136.
    const auto high = scatter_reg_curve(xs, ys_high, "linear", 0, 1, 0, 1, 824, 456);
    const auto low = scatter_reg_curve(xs, ys_low, "linear", 0, 1, 0, 1, 824, 456);
    ASSERT_TRUE(high && low);
    EXPECT_EQ(high->front().second, 0);
    EXPECT_EQ(low->back().second, 592);
    // A plot height below -136 leaves no band; every point is held at 0.
    const auto flat = scatter_reg_curve(xs, ys_low, "linear", 0, 1, 0, 1, 824, -1000);
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->front().second, 0);
    // NaN data make NaN coefficients: the curve lies on the bottom edge.
    const std::vector<double> with_nan = {std::nan(""), 1};
    const auto nan_fit = scatter_reg_curve(xs, with_nan, "linear", 0, 1, 0, 1, 824, 456);
    ASSERT_TRUE(nan_fit);
    EXPECT_EQ(nan_fit->front(), (Pt{56, 492}));
}

}  // namespace
