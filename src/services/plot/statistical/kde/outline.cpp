/*
 * Draws each estimated curve as an unfilled line in its palette colour, without rescaling it. The
 * highest point of all curves sets the y axis, so their heights stay comparable.
 */
#include "services/plot/statistical/kde/outline.h"

#include "kit/numfmt.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/kde/frame.h"

namespace tarn::kde::outline {

std::string render(const KdeSpec& spec) {
    const std::optional<Curves> c = estimate(spec, 40);
    if (!c) return {};
    const FrameStyle style{94, LevelOrder::ScaleFirst, reserve_for(18, c->xs.size(), c->series.size(), 16048)};
    DensityFrame f = open_frame(spec, *c, curves_top(c->curves), spec.y_label, style);
    std::string& page = f.page();
    // The index ties a curve to its group number, its colour and its series, since curves and
    // series share one order.
    for (std::size_t i = 0; i < c->curves.size(); ++i) {
        open_series_group(page, i);
        page += "<polyline points=\"";
        put_points(page, f, c->xs, c->curves[i]);
        page += "\" fill=\"none\" stroke=\"";
        kit::put_hex_color(page, tarn::common::palette_color(spec.palette, i));
        page += "\" stroke-width=\"2.4\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/></g>";
    }
    return close_frame(std::move(f), spec, c->series);
}

}  // namespace tarn::kde::outline
