// Least-squares fits of y on x used by the regression and residual drawings.
// Plain sums in index order, no pivoting, scaling or centring, so that the
// coefficients are the same on every machine to the last bit.
#pragma once

#include <optional>
#include <span>

namespace tarn::scatter::regression {

struct LinearFit {
    double slope = 0;
    double intercept = 0;
    double r2 = 0;  // coefficient of determination over the same points
};

struct QuadraticFit {
    double c0 = 0;  // constant term
    double c1 = 0;  // coefficient of x
    double c2 = 0;  // coefficient of x squared
};

// Logistic curve p = 1 / (1 + e^-(slope x + intercept)).
struct LogisticFit {
    double slope = 0;
    double intercept = 0;
};

// Absent for fewer than two points or when |n Sxx - Sx^2| < 1e-12 (an
// absolute threshold; a NaN determinant goes on and gives NaN coefficients).
// x and y have the same length.
std::optional<LinearFit> fit_linear(std::span<const double> x, std::span<const double> y);

// Absent for fewer than three points or a normal-equation determinant below
// 1e-12 in magnitude; solved by Cramer's rule.
std::optional<QuadraticFit> fit_poly2(std::span<const double> x, std::span<const double> y);

// Newton iterations from (0, 0), at most 25, stopping on a degenerate system
// or on steps below 1e-9; absent only for fewer than two points. The y values
// are used as given (0 and 1 are not checked).
std::optional<LogisticFit> fit_logistic(std::span<const double> x, std::span<const double> y);

}  // namespace tarn::scatter::regression
