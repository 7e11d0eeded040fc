/*
 * Appends two half rings to an open picture: grey tracks first, then the value on the outer ring
 * and the comparison on the inner one, then the texts. Both arcs start at the left and use the
 * same range, so their lengths can be compared directly.
 */
#include "services/plot/statistical/gauge/concentric.h"

#include <numbers>

#include "kit/numfmt.h"

namespace tarn::gauge::concentric {

void draw(std::string& svg, const GaugeInput& input, const common::GaugeGeometry& g) {
    constexpr double PI = std::numbers::pi;
    // The rings stay apart: for r = 100 the outer value arc reaches in to about 93 and the inner
    // arc out to about 69.
    const double inner = 0.62 * g.r;
    const double w = 0.7 * g.thickness;
    common::arc_path(svg, 0xe5e7eb, g.cx, g.cy, g.r, PI, 0, w, 1);
    common::arc_path(svg, 0xe5e7eb, g.cx, g.cy, inner, PI, 0, w, 1);
    if (g.fraction > 0.001) {
        common::arc_path(svg, g.value_colour(), g.cx, g.cy, g.r, PI, PI - g.fraction * PI, w + 1.5, 1);
    }
    // The comparison's fraction, or a faint echo of the value without one.
    const bool compared = g.comparison_fraction > 0.001;
    // With no comparison, a value at 0.72 echoes as 0.504 of the half ring, drawn fainter than a
    // real comparison.
    const double echo = compared ? g.comparison_fraction : 0.7 * g.fraction;
    common::arc_path(svg, 0x94a3b8, g.cx, g.cy, inner, PI, PI - echo * PI, w + 1, compared ? 0.95 : 0.6);
    common::value_text(svg, input, 28, g.cx, g.cy + 18);
    common::label_text(svg, input, g.cx, g.cy + 40);
    svg += R"(<text class="tw-val" x=")";
    kit::put_f2(svg, g.cx);
    svg += R"(" y=")";
    kit::put_f2(svg, g.cy - 8);
    svg += R"(" text-anchor="middle" font-family="Arial,sans-serif" font-size="10" fill="#64748b">)";
    // Without a comparison above 0 the small line reads as value over maximum, such as 72/100.
    if (input.comparison > 0) {
        svg += "vs ";
        kit::put_fixed0(svg, input.comparison);
    } else {
        kit::put_fixed0(svg, input.value);
        svg += '/';
        kit::put_fixed0(svg, input.max_val);
    }
    svg += "</text>";
}

}  // namespace tarn::gauge::concentric
