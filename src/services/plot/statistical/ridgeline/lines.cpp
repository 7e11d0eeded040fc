/*
 * Hands draw_ridges a marks callback that writes one polyline for a ridge and no area, which
 * leaves whatever was drawn behind it visible.
 */
#include "services/plot/statistical/ridgeline/lines.h"

#include "services/plot/statistical/ridgeline/frame.h"

namespace tarn::ridgeline::lines {
namespace {

void marks(std::string& svg, const RidgelineSpec&, const Prepared&, const Ridge& ridge) {
    common::polyline(svg, ridge.points, ridge.colour, 2.4);
}

}  // namespace

std::string render(const RidgelineSpec& spec, const Prepared& prepared) {
    return draw_ridges(spec, prepared, {&marks, 18, 0, &palette_colour, true});
}

}  // namespace tarn::ridgeline::lines
