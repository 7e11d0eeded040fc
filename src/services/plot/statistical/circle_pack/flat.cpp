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
    const double ring_x = spec.width / 2.0, ring_y = spec.height / 2.0;
    std::vector<common::Point> centres(n);
    std::vector<double> drawn(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double angle = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
        centres[i] = {ring_x + ring * std::cos(angle), ring_y + ring * std::sin(angle)};
        drawn[i] = std::max(radius[i], 4.0);
    }
    // The ring stands about the picture's middle; a disc far larger than the
    // others sits on it off the middle and may reach past the picture (one
    // of nearly the whole total takes nearly R0 on a ring of 0.55 R0). Then
    // the ring is shrunk into the picture as the bubble packing is; a ring
    // that fits is drawn as laid out. (Half the outline's width counts.)
    bool passes = false;
    for (std::size_t i = 0; i < n; ++i) {
        const double reach = drawn[i] + 0.75;
        passes = passes || centres[i].x - reach < 0.0 || centres[i].x + reach > spec.width ||
                 centres[i].y - reach < 0.0 || centres[i].y + reach > spec.height;
    }
    CircleFit fit = passes ? fit_circles(centres, drawn, spec.width, spec.height) : CircleFit{};
    fit.scale = std::max(fit.scale, 0.0);  // a picture narrower than its margins draws the least discs
    std::vector<Disc> discs(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double r = passes ? radius[i] * fit.scale : radius[i];
        const bool labelled = spec.show_text && r > 10.0;
        discs[i] = Disc{i,
                        passes ? fit.x(centres[i].x) : centres[i].x,
                        passes ? fit.y(centres[i].y) : centres[i].y,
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
