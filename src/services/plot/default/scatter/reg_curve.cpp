/*
 * Fits one of four models to the points and samples it into page pixels. The exponential and
 * logarithmic models are reduced to a straight line by taking logs, so three of the four share one
 * line fit and only the quadratic solves its own system. Each branch leaves behind a function for
 * y and, for the log model, a replaced sampler for x; the single loop at the end then turns both
 * into pixels without knowing the model. A model that cannot be fitted leaves early with nothing,
 * so a returned curve has all its samples filled.
 */
#include "services/plot/default/scatter/reg_curve.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/canvas_points/page_frame.h"

namespace tarn::scatter {

namespace {

// The SVG scatter page places its circles from the same corner, so a change here alone would shift
// the curve against the points.
constexpr std::int64_t LEFT = 56;
constexpr std::int64_t TOP = 36;
// Has to equal the length of CurvePoints, which the last loop fills by index; 81 samples make 80
// equal steps.
constexpr int SAMPLES = 81;

// The line in the fitted coordinates: for "exp" v is ln y, for "log" u is ln x.
struct Line {
    double slope;
    double intercept;
};

// Least-squares straight line through (u, v) pairs; nothing when the
// denominator is below 1e-12 in magnitude (all u equal, or too few pairs).
// The test is absolute, as the pages have always drawn it.
template <class Pairs>
std::optional<Line> fit_line(std::size_t m, Pairs&& pair) {
    double su = 0, sv = 0, suu = 0, suv = 0;
    for (std::size_t j = 0; j < m; ++j) {
        const auto [u, v] = pair(j);
        su += u;
        sv += v;
        suu += u * u;
        suv += u * v;
    }
    const double md = static_cast<double>(m);
    // This is m times the sum of squared deviations of u, hence 0 when all u are equal. For (0,1),
    // (1,3), (2,5): d = 3*5 - 3*3 = 6, slope (3*13 - 3*9)/6 = 2, intercept (9 - 2*3)/3 = 1.
    const double d = md * suu - su * su;
    if (std::fabs(d) < 1e-12) return std::nullopt;
    const double b = (md * suv - su * sv) / d;
    return Line{b, (sv - b * su) / md};
}

struct Quadratic {
    double c0, c1, c2;
};

// y = c0 + c1 x + c2 x^2 by the normal equations, solved with Cramer's rule.
std::optional<Quadratic> fit_quadratic(std::span<const double> xs, std::span<const double> ys, std::size_t n) {
    double sx = 0, sx2 = 0, sx3 = 0, sx4 = 0, sy = 0, sxy = 0, sx2y = 0;
    for (std::size_t j = 0; j < n; ++j) {
        const double x = xs[j], y = ys[j];
        const double x2 = x * x;
        sx += x;
        sx2 += x2;
        sx3 += x2 * x;
        sx4 += x2 * x2;
        sy += y;
        sxy += x * y;
        sx2y += x2 * y;
    }
    const double nn = static_cast<double>(n);
    // Determinant of the symmetric matrix with rows (n, sx, sx2), (sx, sx2, sx3), (sx2, sx3, sx4).
    // It takes three distinct x to make it nonzero: x = 0, 1, 2 gives 12 - 18 + 10 = 4, while two
    // points leave it at 0 but for rounding.
    const double d = nn * (sx2 * sx4 - sx3 * sx3) - sx * (sx * sx4 - sx2 * sx3) + sx2 * (sx * sx3 - sx2 * sx2);
    if (std::fabs(d) < 1e-12) return std::nullopt;
    // n0, n1 and n2 are the same determinant with its first, second or third column replaced by
    // (sy, sxy, sx2y).
    const double n0 = sy * (sx2 * sx4 - sx3 * sx3) - sx * (sxy * sx4 - sx3 * sx2y) + sx2 * (sxy * sx3 - sx2 * sx2y);
    const double n1 = nn * (sxy * sx4 - sx3 * sx2y) - sy * (sx * sx4 - sx2 * sx3) + sx2 * (sx * sx2y - sx2 * sxy);
    const double n2 = nn * (sx2 * sx2y - sx3 * sxy) - sx * (sx * sx2y - sx2 * sxy) + sy * (sx * sx3 - sx2 * sx2);
    return Quadratic{n0 / d, n1 / d, n2 / d};
}

}  // namespace

std::optional<CurvePoints> scatter_reg_curve(std::span<const double> xs, std::span<const double> ys,
                                             std::string_view kind, double x_min, double x_max, double y_min,
                                             double y_range, std::int32_t pw, std::int32_t ph) {
    const std::size_t n = std::min(xs.size(), ys.size());
    if (n < 2) return std::nullopt;

    std::function<double(double)> f;
    // Sample i's x; the log model starts its samples at the smallest positive x.
    std::function<double(int)> sample_x = [&](int i) {
        if (i == SAMPLES - 1) return (x_max - x_min) + x_min;
        return x_min + (static_cast<double>(i) / (SAMPLES - 1)) * (x_max - x_min);
    };

    if (kind == "linear") {
        const auto line = fit_line(n, [&](std::size_t j) { return std::pair{xs[j], ys[j]}; });
        if (!line) return std::nullopt;
        f = [l = *line](double x) { return l.slope * x + l.intercept; };
    } else if (kind == "polynomial2") {
        const auto q = fit_quadratic(xs, ys, n);
        if (!q) return std::nullopt;
        f = [c = *q](double x) { return c.c0 + c.c1 * x + c.c2 * (x * x); };
    } else if (kind == "exp") {
        // y = a e^(bx) becomes ln y = ln a + b x, so the squares minimised are those of ln y, not
        // of y. Points with y at or below 0 have no logarithm and drop out, which is why the pairs
        // are counted again.
        std::vector<std::pair<double, double>> pairs;
        for (std::size_t j = 0; j < n; ++j)
            if (ys[j] > 0) pairs.emplace_back(xs[j], std::log(ys[j]));
        if (pairs.size() < 2) return std::nullopt;
        const auto line = fit_line(pairs.size(), [&](std::size_t j) { return pairs[j]; });
        if (!line) return std::nullopt;
        // The fitted intercept is ln a, so it is raised back once here and not at every sample.
        f = [b = line->slope, a = std::exp(line->intercept)](double x) { return a * std::exp(b * x); };
    } else if (kind == "log") {
        std::vector<std::pair<double, double>> pairs;
        for (std::size_t j = 0; j < n; ++j)
            if (xs[j] > 0) pairs.emplace_back(std::log(xs[j]), ys[j]);
        if (pairs.size() < 2) return std::nullopt;
        const auto line = fit_line(pairs.size(), [&](std::size_t j) { return pairs[j]; });
        if (!line) return std::nullopt;
        f = [l = *line](double x) { return l.intercept + l.slope * std::log(x); };
        // The whole x list is searched here, also beyond n; NaN is passed over.
        double smallest = HUGE_VAL;
        for (double x : xs)
            if (x > 0 && x < smallest) smallest = x;
        // Samples must stay above 0 for the logarithm. Pixels are still measured from x_min: with
        // x from -10 to 10 and 2 the smallest positive x, the curve starts 12 units right of the
        // plot's left edge.
        const double x_lo = std::max(smallest, 1e-9);
        const double span = canvas_points::range_at_least(x_max - x_lo, 1e-12);
        sample_x = [x_lo, span](int i) { return x_lo + (static_cast<double>(i) / (SAMPLES - 1)) * span; };
    } else {
        return std::nullopt;
    }

    // Pixels per data unit; the floor on the range keeps the division defined when all x or all y
    // are equal.
    const double sx = static_cast<double>(pw) / canvas_points::range_at_least(x_max - x_min, 1e-12);
    const double sy = static_cast<double>(ph) / canvas_points::range_at_least(y_range, 1e-12);
    // py stays between the page top and 100 pixels below the plot; a plot
    // height below -136 leaves no such band, and then everything lands on 0.
    const std::int64_t py_most = std::max<std::int64_t>(0, std::int64_t{ph} + 136);
    CurvePoints out;
    for (int i = 0; i < SAMPLES; ++i) {
        const double x = sample_x(i);
        const double y = f(x);
        const std::int64_t px = LEFT + kit::sat_i32((x - x_min) * sx);
        // Page y grows downwards, so y_min lands on ph + 36 and larger values move up: with ph =
        // 456 the bottom edge is 492 and the lowest allowed pixel 592. The sum is taken in 64 bits
        // so that adding the offsets to a saturated value cannot overflow.
        const std::int64_t py = std::int64_t{ph} + TOP - kit::sat_i32((y - y_min) * sy);
        out[static_cast<std::size_t>(i)] = {kit::clamp_i32(px),
                                            static_cast<std::int32_t>(std::clamp<std::int64_t>(py, 0, py_most))};
    }
    return out;
}

}  // namespace tarn::scatter
