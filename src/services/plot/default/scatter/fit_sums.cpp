#include "services/plot/default/scatter/fit_sums.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"

namespace tarn::scatter {

FitSums fit_sums(std::span<const double> x, std::span<const double> y) {
    const std::size_t n = std::min(x.size(), y.size());
    FitSums s;
    std::size_t i = 0;
    while (i < n && !(std::isfinite(x[i]) && std::isfinite(y[i]))) ++i;
    if (i == n) return s;
    // One pass over the points, each taken less the first one's x and y:
    // sums of raw squares would lose the spread of values far from 0 (x near
    // 1e6, a spread of 1); sums about a point of the data keep it.
    const double kx = x[i];
    const double ky = y[i];
    double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0, syy = 0.0;
    double least = kx, largest = kx;
    std::size_t count = 0;
    for (; i < n; ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) continue;
        least = std::min(least, x[i]);
        largest = std::max(largest, x[i]);
        const double dx = x[i] - kx;
        const double dy = y[i] - ky;
        sx += dx;
        sy += dy;
        sxx += dx * dx;
        sxy += dx * dy;
        syy += dy * dy;
        ++count;
    }
    const double c = static_cast<double>(count);
    s.count = count;
    s.mean_x = kx + sx / c;
    s.mean_y = ky + sy / c;
    s.sxx = std::max(0.0, sxx - sx * sx / c);
    s.sxy = sxy - sx * sy / c;
    s.syy = std::max(0.0, syy - sy * sy / c);
    s.least_x = least;
    s.largest_x = largest;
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
