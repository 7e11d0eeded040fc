/*
 * Each fit gathers sums over the points, solves a small linear system with determinants and
 * returns the coefficients; the logistic one repeats this to improve its estimate step by step.
 * The functions share no state and call neither one another nor anything that draws. Their loops
 * run to the length of x and index y unchecked, so y must be at least as long.
 */
#include "services/plot/statistical/scatter/fit.h"

#include <cmath>
#include <cstddef>

namespace tarn::scatter::regression {

std::optional<LinearFit> fit_linear(std::span<const double> x, std::span<const double> y) {
    const std::size_t count = x.size();
    if (count < 2) return std::nullopt;
    const double n = static_cast<double>(count);
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < count; ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    // This is zero when all x are equal, since a vertical line has no slope: for x = 2, 2 it is 2
    // * 8 - 4 * 4 = 0.
    const double d = n * sxx - sx * sx;
    if (std::fabs(d) < 1e-12) return std::nullopt;
    LinearFit f;
    f.slope = (n * sxy - sx * sy) / d;
    f.intercept = (sy - sx * f.slope) / n;
    const double mean = sy / n;
    // The residuals need the finished coefficients, hence a second pass over the points.
    double ss_tot = 0, ss_res = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double dev = y[i] - mean;
        const double res = y[i] - (f.slope * x[i] + f.intercept);
        ss_tot += dev * dev;
        ss_res += res * res;
    }
    // When y is constant there is no variation to explain, and r2 is set to 0 instead of dividing
    // by a total near zero.
    f.r2 = ss_tot > 1e-12 ? 1 - ss_res / ss_tot : 0.0;
    return f;
}

std::optional<QuadraticFit> fit_poly2(std::span<const double> x, std::span<const double> y) {
    const std::size_t count = x.size();
    if (count < 3) return std::nullopt;
    const double n = static_cast<double>(count);
    double s1 = 0, s2 = 0, s3 = 0, s4 = 0, t0 = 0, t1 = 0, t2 = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double xi = x[i];
        const double x2 = xi * xi;
        s1 += xi;
        s2 += x2;
        s3 += x2 * xi;
        s4 += x2 * x2;
        t0 += y[i];
        t1 += xi * y[i];
        t2 += x2 * y[i];
    }
    // The matrix has the rows (n, s1, s2), (s1, s2, s3) and (s2, s3, s4). It is singular when x
    // has fewer than three distinct values.
    const double d = n * (s2 * s4 - s3 * s3) - s1 * (s1 * s4 - s2 * s3) + s2 * (s1 * s3 - s2 * s2);
    if (std::fabs(d) < 1e-12) return std::nullopt;
    QuadraticFit f;
    // Each numerator is the same determinant with one column replaced by t0, t1, t2: the first
    // column for c0, the second for c1, the third for c2.
    f.c0 = (t0 * (s2 * s4 - s3 * s3) - s1 * (t1 * s4 - s3 * t2) + s2 * (t1 * s3 - s2 * t2)) / d;
    f.c1 = (n * (t1 * s4 - s3 * t2) - t0 * (s1 * s4 - s2 * s3) + s2 * (s1 * t2 - s2 * t1)) / d;
    f.c2 = (n * (s2 * t2 - s3 * t1) - s1 * (s1 * t2 - s2 * t1) + t0 * (s1 * s3 - s2 * s2)) / d;
    return f;
}

std::optional<LogisticFit> fit_logistic(std::span<const double> x, std::span<const double> y) {
    const std::size_t count = x.size();
    if (count < 2) return std::nullopt;
    double b1 = 0, b0 = 0;
    for (int iteration = 0; iteration < 25; ++iteration) {
        double sw = 0, sxw = 0, sxxw = 0, g1 = 0, g0 = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const double z = b1 * x[i] + b0;
            const double p = 1 / (1 + std::exp(-z));
            // The floor stops the weights from vanishing when p reaches 0 or 1, which would
            // otherwise make the system below degenerate.
            const double w = std::fmax(p * (1 - p), 1e-9);
            sw += w;
            sxw += x[i] * w;
            sxxw += (x[i] * w) * x[i];
            g1 += y[i] - p;
            g0 += (y[i] - p) * x[i];
        }
        // The unknowns pair crosswise with the names: g0, weighted by x, belongs to the slope b1,
        // and g1 to the intercept b0.
        const double d = sxxw * sw - sxw * sxw;
        // The coefficients reached so far are kept. If all x are equal, this stops the first pass
        // and returns slope 0 and intercept 0, a flat curve at 0.5.
        if (std::fabs(d) < 1e-12) break;
        const double step1 = (sw * g0 - sxw * g1) / d;
        const double step0 = (sxxw * g1 - sxw * g0) / d;
        b1 += step1;
        b0 += step0;
        if (std::fabs(step1) < 1e-9 && std::fabs(step0) < 1e-9) break;
    }
    // Reached also when 25 passes were not enough for the steps to become small, so a result does
    // not prove convergence.
    return LogisticFit{b1, b0};
}

}  // namespace tarn::scatter::regression
