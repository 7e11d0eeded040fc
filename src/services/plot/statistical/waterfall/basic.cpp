/*
 * Draws each step as a plain bar with its connector and name, and writes the value 3 pixels above
 * the bar when it spans at least 11 pixels and the values fit.
 */
#include "services/plot/statistical/waterfall/basic.h"

namespace tarn::waterfall::basic {

void draw(std::string& svg, const WaterfallSpec& spec, const common::Prepared& p) {
    for (std::size_t i = 0; i < p.n; ++i) {
        const common::BarGeom g = common::bar_geom(p, i);
        common::rect_bar(svg, p, i, g, "0.9");
        common::connector(svg, p, i, true);
        common::xlabel(svg, g.cx, common::label_y(p), p.labels[i]);
        if (g.dy >= 11 && spec.show_text && p.values_fit) common::value_text(svg, g.cx, g.y - 3, g.label_value);
    }
}

}  // namespace tarn::waterfall::basic
