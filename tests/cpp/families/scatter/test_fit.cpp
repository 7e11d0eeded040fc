// The least-squares fits and the logistic fit.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "services/plot/statistical/scatter/fit.h"

namespace regression = tarn::scatter::regression;
using V = std::vector<double>;

namespace {

TEST(ScatterFit, TooFewOrSingularPointsGiveNoFit) {
    EXPECT_FALSE(regression::fit_linear(V{1}, V{2}));
    EXPECT_FALSE(regression::fit_poly2(V{1, 2}, V{2, 3}));
    EXPECT_FALSE(regression::fit_linear(V{2, 2, 2}, V{1, 2, 3}));
    EXPECT_FALSE(regression::fit_poly2(V{2, 2, 2}, V{1, 2, 3}));
    EXPECT_TRUE(regression::fit_linear(V{0, 0, 1}, V{1, 2, 3}));
    EXPECT_FALSE(regression::fit_poly2(V{0, 0, 1}, V{1, 2, 3}));
    // x values 1e-7 apart: the determinant 2e-14 is below the absolute threshold.
    EXPECT_FALSE(regression::fit_linear(V{0, 1e-7}, V{0, 1}));
    EXPECT_FALSE(regression::fit_logistic(V{1}, V{1}));
}

TEST(ScatterFit, WorkedExamples) {
    const auto line = regression::fit_linear(V{0, 1, 2, 3}, V{1, 3, 5, 7});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->slope, 2.0);
    EXPECT_EQ(line->intercept, 1.0);
    EXPECT_EQ(line->r2, 1.0);
    const auto flat = regression::fit_linear(V{1, 2, 3}, V{5, 5, 5});
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->slope, 0.0);
    EXPECT_EQ(flat->intercept, 5.0);
    EXPECT_EQ(flat->r2, 0.0);
    V x{-2, -1, 0, 1, 2, 3}, y;
    for (double v : x) y.push_back(3 - 2 * v + 0.5 * v * v);
    const auto parabola = regression::fit_poly2(x, y);
    ASSERT_TRUE(parabola);
    EXPECT_NEAR(parabola->c0, 3, 1e-9);
    EXPECT_NEAR(parabola->c1, -2, 1e-9);
    EXPECT_NEAR(parabola->c2, 0.5, 1e-9);
}

TEST(ScatterFit, NonNumbersGiveNonNumberCoefficients) {
    const auto line = regression::fit_linear(V{0, 1, NAN}, V{1, 2, 3});
    ASSERT_TRUE(line);
    EXPECT_TRUE(std::isnan(line->slope));
    const auto parabola = regression::fit_poly2(V{0, 1, 2}, V{1, NAN, 3});
    ASSERT_TRUE(parabola);
    EXPECT_TRUE(std::isnan(parabola->c0));
}

TEST(ScatterFit, LogisticSeparatesAndAlwaysAnswers) {
    const auto f = regression::fit_logistic(V{0, 1, 2, 3, 4, 5}, V{0, 0, 1, 0, 1, 1});
    ASSERT_TRUE(f);
    EXPECT_GT(f->slope, 0);
    const double mid = -f->intercept / f->slope;  // where the curve passes one half
    EXPECT_GT(mid, 1.5);
    EXPECT_LT(mid, 3.5);
    // All y 0: the steps never settle, the fit still answers with finite numbers.
    const auto zero = regression::fit_logistic(V{1, 2, 3}, V{0, 0, 0});
    ASSERT_TRUE(zero);
    EXPECT_TRUE(std::isfinite(zero->slope) && std::isfinite(zero->intercept));
    // One x for every point: degenerate from the start, the constant one half.
    const auto flat = regression::fit_logistic(V{2, 2}, V{0, 1});
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->slope, 0.0);
    EXPECT_EQ(flat->intercept, 0.0);
    // y values that are not 0 or 1 are used as given.
    EXPECT_TRUE(regression::fit_logistic(V{0, 1, 2}, V{5, -3, 7}));
}

}  // namespace
