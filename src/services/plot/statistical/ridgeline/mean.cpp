/*
 * Adds the group's average to a filled ridge. The marks callback writes the fill first, then the
 * mean line with its dot, and the ridge's outline last so that it lies over the line's upper end.
 */
#include "services/plot/statistical/ridgeline/mean.h"

#include "kit/numfmt.h"
#include "services/plot/statistical/ridgeline/frame.h"

namespace tarn::ridgeline::mean {
namespace {

void marks(std::string& svg, const RidgelineSpec& spec, const Prepared& p, const Ridge& ridge) {
    underlay_and_fill(svg, ridge, fill_share(spec));
    const std::vector<double>& values = p.groups[ridge.index];
    // An empty group would divide by zero below, so it gets no line and no dot.
    if (!values.empty()) {
        double sum = 0.0;
        for (double v : values) sum += v;
        const double mean = sum / static_cast<double>(values.size());
        // open_mark_line leaves the line's tag open for the stroke attributes and returns the x
        // text, reused as the dot's centre so both stand at the same position.
        const std::string x = open_mark_line(svg, p, ridge, mean);
        svg += " stroke-width=\"1.6\" stroke-dasharray=\"4,3\"/><circle cx=\"";
        svg += x;
        svg += "\" cy=\"";
        kit::put_int(svg, ridge.base);
        svg += "\" r=\"4.5\" fill=\"#";
        svg += ridge.colour;
        svg += "\" stroke=\"#ffffff\" stroke-width=\"1.5\"/>";
    }
    common::polyline(svg, ridge.points, ridge.colour, 2.0);
}

}  // namespace

std::string render(const RidgelineSpec& spec, const Prepared& prepared) {
    return draw_ridges(spec, prepared, {&marks, 24, 0, &palette_colour, true});
}

}  // namespace tarn::ridgeline::mean
