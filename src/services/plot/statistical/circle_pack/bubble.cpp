#include "services/plot/statistical/circle_pack/bubble.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "services/plot/statistical/circle_pack/bubble_packing.h"
#include "services/plot/statistical/circle_pack/disc_page.h"

namespace tarn::circle_pack::bubble {

std::string render(const CirclePackSpec& spec) {
    const std::size_t n = std::min(spec.labels.size(), spec.values.size());
    if (n == 0) return {};
    const double divisor = std::max(drawn_total(spec.values, n), 1.0);
    // A page without room packs circles of radius 0 rather than negative ones.
    const double extent = std::max(static_cast<double>(std::min(spec.width, spec.height)), 0.0);

    // Largest value first; values that are not finite last.
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    auto key = [&](std::size_t i) {
        const double v = spec.values[i];
        return std::isfinite(v) ? v : -std::numeric_limits<double>::infinity();
    };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const double ka = key(a);
        const double kb = key(b);
        if (std::isfinite(spec.values[a]) != std::isfinite(spec.values[b])) return std::isfinite(spec.values[a]);
        return ka > kb;
    });
    // Negative and non-finite values have no radius: 0 in the packing.
    std::vector<double> radii(n);
    for (std::size_t k = 0; k < n; ++k) {
        const double v = spec.values[order[k]];
        radii[k] = std::isfinite(v) && v > 0.0 ? std::sqrt(v / divisor) * 0.3 * extent : 0.0;
    }
    const std::vector<common::Point> centres = pack_circles(radii);

    // Fit: shrink the packing into the page less a 16-pixel margin, never
    // enlarge it. (NaN bounds cannot arise: every centre is finite.)
    const CircleFit fit = fit_circles(centres, radii, spec.width, spec.height);
    const double scale = fit.scale;

    std::vector<Disc> discs(n);
    for (std::size_t k = 0; k < n; ++k) {
        const double drawn = std::max(radii[k] * scale, 3.0);
        const double v = spec.values[order[k]];
        const bool sized = std::isfinite(v) && v > 0.0;
        discs[k] = Disc{order[k],
                        fit.x(centres[k].x),
                        fit.y(centres[k].y),
                        drawn,
                        spec.show_text && sized && drawn > 11.0,
                        std::max(std::min(drawn * 0.3, 13.0), 8.0)};
    }
    return disc_page(spec, discs, DiscStyle{true, "0.82"});
}

}  // namespace tarn::circle_pack::bubble
