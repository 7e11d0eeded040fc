/*
 * Estimates the curves, opens a frame scaled to their shared top, draws them and closes the page.
 */
#include "services/plot/statistical/kde/basic.h"

#include "services/plot/statistical/kde/areas.h"
#include "services/plot/statistical/kde/frame.h"

namespace tarn::kde::basic {

std::string render(const KdeSpec& spec) {
    const std::optional<Curves> c = estimate(spec, 40);
    if (!c) return {};
    const FrameStyle style{94, LevelOrder::FractionFirst, reserve_for(24, c->xs.size(), c->series.size(), 16048)};
    DensityFrame f = open_frame(spec, *c, curves_top(c->curves), spec.y_label, style);
    // The opacity is stored as a byte out of 255, so the default of 50 gives about 0.2.
    put_filled_curves(f, spec, c->xs, c->curves, static_cast<double>(spec.fill_opacity) / 255.0);
    return close_frame(std::move(f), spec, c->series);
}

}  // namespace tarn::kde::basic
