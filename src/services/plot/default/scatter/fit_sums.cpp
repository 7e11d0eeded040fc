#include "services/plot/default/scatter/fit_sums.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"

namespace tarn::scatter {

FitSums fit_sums(std::span<const double> x, std::span<const double> y) {
    const std::size_t n = std::min(x.size(), y.size());
    FitSums s;
    double sum_x = 0.0;
    double sum_y = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) continue;
        if (s.count == 0) {
            s.least_x = x[i];
            s.largest_x = x[i];
        }
        s.least_x = std::min(s.least_x, x[i]);
        s.largest_x = std::max(s.largest_x, x[i]);
        sum_x += x[i];
        sum_y += y[i];
        ++s.count;
    }
    if (s.count == 0) return s;
    s.mean_x = sum_x / static_cast<double>(s.count);
    s.mean_y = sum_y / static_cast<double>(s.count);
    // Deviations from the means in a second pass: sums of raw squares lose
    // the spread of values that lie far from 0 (x near 1e6, a spread of 1).
    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) continue;
        const double dx = x[i] - s.mean_x;
        const double dy = y[i] - s.mean_y;
        s.sxx += dx * dx;
        s.sxy += dx * dy;
        s.syy += dy * dy;
    }
    return s;
}

void put_fit_attr(std::string& page, const FitSums& s) {
    page += " data-fit=\"";
    kit::put_uint(page, s.count);
    for (const double v : {s.mean_x, s.mean_y, s.sxx, s.sxy, s.syy, s.least_x, s.largest_x}) {
        page += ',';
        kit::put_script_number(page, v);
    }
    page += '"';
}

}  // namespace tarn::scatter
