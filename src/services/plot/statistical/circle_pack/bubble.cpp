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
    double x0 = std::numeric_limits<double>::infinity();
    double y0 = x0;
    double x1 = -x0;
    double y1 = -x0;
    for (std::size_t k = 0; k < n; ++k) {
        x0 = std::min(x0, centres[k].x - radii[k]);
        y0 = std::min(y0, centres[k].y - radii[k]);
        x1 = std::max(x1, centres[k].x + radii[k]);
        y1 = std::max(y1, centres[k].y + radii[k]);
    }
    const double sx = std::max(x1 - x0, 1.0);
    const double sy = std::max(y1 - y0, 1.0);
    const double scale = std::min({(spec.width - 32.0) / sx, (spec.height - 32.0) / sy, 1.0});
    const double mx = (x0 + x1) / 2.0;
    const double my = (y0 + y1) / 2.0;

    std::vector<Disc> discs(n);
    for (std::size_t k = 0; k < n; ++k) {
        const double drawn = std::max(radii[k] * scale, 3.0);
        const double v = spec.values[order[k]];
        const bool sized = std::isfinite(v) && v > 0.0;
        discs[k] = Disc{order[k],
                        (centres[k].x - mx) * scale + spec.width / 2.0,
                        (centres[k].y - my) * scale + spec.height / 2.0,
                        drawn,
                        spec.show_text && sized && drawn > 11.0,
                        std::max(std::min(drawn * 0.3, 13.0), 8.0)};
    }
    return disc_page(spec, discs, DiscStyle{true, "0.82"});
}

}  // namespace tarn::circle_pack::bubble
