#include "services/plot/statistical/boxplot/beeswarm.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tarn::boxplot {
namespace {

struct Placed {
    double row;
    double offset;
};

}  // namespace

std::vector<double> beeswarm_offsets(std::span<const std::int32_t> rows, double r, double limit) {
    const std::size_t n = rows.size();
    std::vector<double> offsets(n, 0.0);
    // An empty clamp range: nothing moves, and no clamp runs with lo > hi.
    if (n == 0 || !(limit >= 0.0)) return offsets;

    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return rows[a] < rows[b]; });

    const double reach = 2.0 * r;
    const double step = 1.05 * r;
    std::vector<Placed> placed;
    placed.reserve(n);
    for (std::size_t index : order) {
        const double y = rows[index];
        // Placed rows never decrease, so the points that can touch this one (less
        // than 2r above it or on its row) are the tail from the first such row.
        const auto window =
            std::partition_point(placed.begin(), placed.end(), [&](const Placed& p) { return !(y - p.row < reach); });
        auto collides = [&](double o) {
            for (auto it = window; it != placed.end(); ++it) {
                const double dx = o - it->offset;
                const double dy = y - it->row;
                if (std::sqrt(dx * dx + dy * dy) < reach) return true;
            }
            return false;
        };
        double o = 0.0;
        for (std::uint64_t k = 0;; ++k) {
            if (k == 0) {
                o = 0.0;
            } else if (k % 2 == 1) {
                o = static_cast<double>((k + 1) / 2) * step;
            } else {
                o = -static_cast<double>(k / 2) * step;
            }
            if (!collides(o) || std::fabs(o) >= limit) break;
        }
        o = std::min(std::max(-limit, o), limit);
        offsets[index] = o;
        placed.push_back({y, o});
    }
    return offsets;
}

}  // namespace tarn::boxplot
