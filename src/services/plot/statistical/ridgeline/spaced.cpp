/*
 * Fills each ridge once with an opacity derived from the request's and outlines it on top, passing
 * these marks to draw_ridges with the palette's colours.
 */
#include "services/plot/statistical/ridgeline/spaced.h"

#include <algorithm>

#include "kit/numfmt.h"
#include "services/plot/statistical/ridgeline/frame.h"

namespace tarn::ridgeline::spaced {
namespace {

void marks(std::string& svg, const RidgelineSpec& spec, const Prepared&, const Ridge& ridge) {
    // One lighter fill and no underlay: the ridges barely overlap.
    common::area_path(svg, ridge.points, static_cast<double>(ridge.base));
    svg += " fill=\"#";
    svg += ridge.colour;
    svg += "\" fill-opacity=\"";
    // Scales the 0 to 255 alpha up by 1.6: 56 gives about 0.35, while 0 is raised to 0.1 and 255
    // is held at 0.85.
    kit::put_f2(svg, std::clamp(static_cast<double>(spec.fill_opacity) / 255.0 * 1.6, 0.1, 0.85));
    svg += "\"/>";
    common::polyline(svg, ridge.points, ridge.colour, 1.8);
}

}  // namespace

std::string render(const RidgelineSpec& spec, const Prepared& prepared) {
    return draw_ridges(spec, prepared, {&marks, 24, 0, &palette_colour, true});
}

}  // namespace tarn::ridgeline::spaced
