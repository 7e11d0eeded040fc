/*
 * Estimates a density curve from every stride-th value. The sample count, the bandwidth and the
 * curve treat a stride of 0 as 1 and visit the same positions, so the divisor p matches the number
 * of values sampled.
 */
#include "services/plot/statistical/common/gaussian_kernel.h"

#include <cmath>

namespace tarn::common {

std::size_t sample_count(std::size_t n, std::size_t stride) {
    if (stride == 0) stride = 1;
    // Rounds up without a sum that could overflow: n = 10 and stride 4 give 2 + 1 = 3, for
    // positions 0, 4 and 8.
    return n / stride + (n % stride != 0 ? 1 : 0);
}

double rule_of_thumb_bandwidth(std::span<const double> values, std::size_t stride) {
    if (stride == 0) stride = 1;
    const std::size_t p = sample_count(values.size(), stride);
    if (p < 2) return 1.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < values.size(); i += stride) sum += values[i];
    const double mean = sum / static_cast<double>(p);
    double squares = 0.0;
    for (std::size_t i = 0; i < values.size(); i += stride) {
        const double d = values[i] - mean;
        squares += d * d;
    }
    const double variance = squares / static_cast<double>(p - 1);
    const double h = 1.06 * std::sqrt(variance) * std::pow(static_cast<double>(p), -0.2);
    // Equal values give a zero deviation, so the floor keeps later divisions by the bandwidth
    // finite.
    return h > 1e-12 ? h : 1e-12;
}

std::vector<double> gaussian_curve(std::span<const double> values, std::size_t stride, double h,
                                   std::span<const double> grid) {
    if (stride == 0) stride = 1;
    std::vector<double> curve(grid.size(), 0.0);
    const std::size_t p = sample_count(values.size(), stride);
    if (p == 0) return curve;
    // The factor common to all terms is computed once; `h` must not be zero.
    const double c = (1.0 / (static_cast<double>(p) * h)) * INV_SQRT_2PI;
    for (std::size_t k = 0; k < grid.size(); ++k) {
        const double x = grid[k];
        double sum = 0.0;
        for (std::size_t i = 0; i < values.size(); i += stride) {
            const double u = (x - values[i]) / h;
            if (u * u < 16.0) sum += std::exp(-0.5 * u * u) * c;
        }
        curve[k] = sum;
    }
    return curve;
}

}  // namespace tarn::common
