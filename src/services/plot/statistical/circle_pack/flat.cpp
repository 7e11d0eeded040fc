#include "services/plot/statistical/circle_pack/flat.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "services/plot/statistical/circle_pack/disc_page.h"

namespace tarn::circle_pack::flat {

std::string render(const CirclePackSpec& spec) {
    const std::size_t n = std::min(spec.labels.size(), spec.values.size());
    if (n == 0) return {};
    const double r0 = std::max(static_cast<double>(std::min(spec.width, spec.height)) * 0.5 - 20.0, 10.0);
    const double divisor = std::max(drawn_total(spec.values, n), 1.0);
    const double ring = n > 1 ? 0.55 * r0 : 0.0;
    // A negative or non-finite value has no radius (-1 here): the smallest
    // mark, unlabelled, drawn last.
    std::vector<double> radius(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double v = spec.values[i];
        radius[i] = std::isfinite(v) && v >= 0.0 ? std::sqrt(v / divisor) * r0 : -1.0;
    }
    std::vector<Disc> discs(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double r = radius[i];
        const double angle = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
        const bool labelled = spec.show_text && r > 10.0;
        discs[i] = Disc{i,
                        spec.width / 2.0 + ring * std::cos(angle),
                        spec.height / 2.0 + ring * std::sin(angle),
                        std::max(r, 4.0),
                        labelled,
                        std::max(std::min(r * 0.35, 13.0), 8.0)};
    }
    // Largest first.
    std::stable_sort(discs.begin(), discs.end(),
                     [&](const Disc& a, const Disc& b) { return radius[a.index] > radius[b.index]; });
    return disc_page(spec, discs, DiscStyle{false, "0.75"});
}

}  // namespace tarn::circle_pack::flat
