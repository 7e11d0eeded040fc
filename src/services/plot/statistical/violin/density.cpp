/*
 * Turns one group's ascending values into the heights of a violin outline: a bandwidth is
 * estimated from the group's spread, then Gaussian kernels of that width are summed at evenly
 * spaced axis positions. Both steps rely on sorted input, the first for its quartiles and the
 * second for its binary searches.
 */
#include "services/plot/statistical/violin/density.h"

#include <algorithm>
#include <cmath>

#include "services/plot/statistical/violin/groups.h"

namespace tarn::violin {
namespace {

constexpr double INV_SQRT2_PI = 0.3989422804014327;
constexpr double CUTOFF_SQUARED = 16.0;  // (4 bandwidths)^2

}  // namespace

double estimate_bw(std::span<const double> s, double adjust, double unit) {
    const std::size_t n = s.size();
    if (n < 2) return 1.0;
    const double count = static_cast<double>(n);
    double sum = 0.0;
    for (double x : s) sum += x;
    const double mean = sum / count;
    double squares = 0.0;
    for (double x : s) squares += (x - mean) * (x - mean);
    const double sd = std::max(std::sqrt(squares / count), 1e-9 * unit);
    const double iqr = std::max(quantile(s, 0.75) - quantile(s, 0.25), 1e-9 * unit) / 1.34;
    const double spread = std::min(sd, iqr);
    const double factor = adjust >= 0.05 ? adjust : 0.05;
    // With 32 values, a spread of 2 and a factor of 1 this is 0.5 * 1.8 = 0.9.
    const double h = std::pow(count, -0.2) * (0.9 * spread) * factor;
    // The comparison is false for NaN too, so an undefined product ends at the floor.
    return h > 1e-6 * unit ? h : 1e-6 * unit;
}

std::vector<double> kde_curve(std::span<const double> sorted, std::uint64_t steps, double lo, double span, double bw) {
    std::vector<double> out(steps + 1, 0.0);
    if (sorted.empty() || bw <= 0.0) return out;
    const double r = 1.0 / bw;
    const double c = INV_SQRT2_PI * r;
    for (std::uint64_t i = 0; i <= steps; ++i) {
        const double y = (static_cast<double>(i) / static_cast<double>(steps)) * span + lo;
        auto u_of = [&](double x) { return (y - x) * r; };
        // u falls as x grows, so the values that add something (u^2 < 16) are one
        // run of the ascending list; the terms are still added in list order.
        const auto first = std::partition_point(sorted.begin(), sorted.end(), [&](double x) {
            // True for a prefix of the list: the values far below y. With y = 10 and a bandwidth
            // of 1 this skips everything up to 6, and the second search, which starts at that
            // point, stops before 14.
            const double u = u_of(x);
            return u > 0.0 && u * u >= CUTOFF_SQUARED;
        });
        const auto last = std::partition_point(first, sorted.end(), [&](double x) {
            const double u = u_of(x);
            return !(u < 0.0 && u * u >= CUTOFF_SQUARED);
        });
        double total = 0.0;
        for (auto it = first; it != last; ++it) {
            const double u = u_of(*it);
            const double u2 = u * u;
            if (u2 < CUTOFF_SQUARED) total += std::exp(-0.5 * u2) * c;
        }
        out[i] = total;
    }
    return out;
}

}  // namespace tarn::violin
