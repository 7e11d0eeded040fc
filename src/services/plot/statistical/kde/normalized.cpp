/*
 * Estimates the curves, rescales them in place and passes them to the shared filled-area drawing
 * between opening and closing the frame.
 */
#include "services/plot/statistical/kde/normalized.h"

#include "services/plot/statistical/kde/areas.h"
#include "services/plot/statistical/kde/frame.h"

namespace tarn::kde::normalized {

std::string render(const KdeSpec& spec) {
    std::optional<Curves> c = estimate(spec, 40);
    if (!c) return {};
    // This must come before curves_top below, or the axis would fit the unscaled curves. A curve
    // of area 0.8 has its heights multiplied by 1.25.
    for (std::vector<double>& curve : c->curves) {
        const double area = curve_area(curve, c->xs);
        for (double& d : curve) d = d / area;
    }
    const std::string_view y_title = spec.y_label.empty() ? std::string_view("Density (PDF)") : spec.y_label;
    const FrameStyle style{94, LevelOrder::FractionFirst, reserve_for(24, c->xs.size(), c->series.size(), 16048)};
    DensityFrame f = open_frame(spec, *c, curves_top(c->curves), y_title, style);
    put_filled_curves(f, spec, c->xs, c->curves, static_cast<double>(spec.fill_opacity) / 255.0);
    return close_frame(std::move(f), spec, c->series);
}

}  // namespace tarn::kde::normalized
