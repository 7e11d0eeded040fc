/*
 * Picks the points of a series that best keep its shape. The inner points are split into target -
 * 2 buckets of nearly equal size, and one point is taken from each, going left to right. Each
 * choice depends on the one before it, so the buckets can't be handled out of order.
 */
#include "services/plot/decimate/lttb.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tarn::decimate {
namespace {

// floor of a non-negative bucket boundary, as a position.
std::size_t floor_pos(double v) { return static_cast<std::size_t>(v); }

}  // namespace

std::vector<std::size_t> lttb_indices(std::span<const double> y, std::size_t target) {
    const std::size_t n = y.size();
    std::vector<std::size_t> kept;
    if (target >= n || target <= 2) {
        kept.resize(n);
        std::iota(kept.begin(), kept.end(), std::size_t{0});
        return kept;
    }

    kept.reserve(target);
    // This is a fraction, so bucket sizes may differ by one. With n 10 and target 4 it is 4: the
    // buckets are positions 1 to 4 and 5 to 8, while 0 and 9 are kept anyway.
    const double every = static_cast<double>(n - 2) / static_cast<double>(target - 2);
    std::size_t a = 0;
    kept.push_back(0);
    for (std::size_t i = 1; i + 1 < target; ++i) {
        // Average of the next bucket: the third corner of every candidate triangle.
        const std::size_t next_start = floor_pos(static_cast<double>(i) * every) + 1;
        const std::size_t next_end = std::min(n, floor_pos(static_cast<double>(i + 1) * every) + 1);
        double sum_x = 0.0;
        double sum_y = 0.0;
        std::size_t count = 0;
        for (std::size_t j = next_start; j < next_end; ++j) {
            sum_x += static_cast<double>(j);
            sum_y += y[j];
            ++count;
        }
        const double divisor = static_cast<double>(std::max<std::size_t>(count, 1));
        const double avg_x = sum_x / divisor;
        const double avg_y = sum_y / divisor;

        const std::size_t start = floor_pos(static_cast<double>(i - 1) * every) + 1;
        const std::size_t end = std::min(n, floor_pos(static_cast<double>(i) * every) + 1);
        const double ax = static_cast<double>(a);
        const double ay = y[a];
        // Below any real area, so that on a flat stretch, where each area is 0, the first point is
        // still accepted.
        double best_area = -1.0;
        std::size_t best = std::min(n - 1, start);
        bool found = false;
        for (std::size_t j = start; j < end; ++j) {
            const double area =
                std::fabs((ax - avg_x) * (y[j] - ay) - (ax - static_cast<double>(j)) * (avg_y - ay)) * 0.5;
            // Strictly larger only: the first of equal areas wins, and NaN never does.
            if (area > best_area) {
                best_area = area;
                best = j;
                found = true;
            }
        }
        // Reached when each area is NaN, for example after a NaN in the next bucket. The first
        // position stands in, so the count of kept points still comes out right.
        if (!found) best = std::min(n - 1, start);
        kept.push_back(best);
        a = best;
    }
    kept.push_back(n - 1);
    return kept;
}

}  // namespace tarn::decimate
