/*
 * Supplies the mark writer and the style with which draw_ridges paints filled, outlined ridges.
 */
#include "services/plot/statistical/ridgeline/basic.h"

#include "services/plot/statistical/ridgeline/frame.h"

namespace tarn::ridgeline::basic {
namespace {

void marks(std::string& svg, const RidgelineSpec& spec, const Prepared&, const Ridge& ridge) {
    underlay_and_fill(svg, ridge, fill_share(spec));
    // Stroked after the fill, so the fill cannot tint the inner half of the line.
    common::polyline(svg, ridge.points, ridge.colour, 2.0);
}

}  // namespace

std::string render(const RidgelineSpec& spec, const Prepared& prepared) {
    return draw_ridges(spec, prepared, {&marks, 24, 0, &palette_colour, true});
}

}  // namespace tarn::ridgeline::basic
