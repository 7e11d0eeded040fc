/*
 * Appends a full-circle gauge to an open picture: a grey ring, the value as a single dash on a
 * second ring of the same radius, then the texts. The dash replaces an arc path, whose start and
 * end would coincide at a full turn and draw nothing.
 */
#include "services/plot/statistical/gauge/radial.h"

#include <numbers>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::gauge::radial {
namespace {

// Stops inside the stroke attribute, so the caller must write the colour next and close the quote.
void ring_start(std::string& svg, const common::GaugeGeometry& g) {
    svg += R"(<circle cx=")";
    kit::put_f2(svg, g.cx);
    svg += R"(" cy=")";
    kit::put_f2(svg, g.cy);
    svg += R"(" r=")";
    kit::put_f2(svg, g.r);
    svg += R"(" fill="none" stroke=")";
}

}  // namespace

void draw(std::string& svg, const GaugeInput& input, const common::GaugeGeometry& g) {
    ring_start(svg, g);
    svg += R"(#e5e7eb" stroke-width=")";
    kit::put_f2(svg, g.thickness);
    svg += R"("/>)";
    if (g.fraction > 0.001) {
        // A dash of the value's share followed by a whole circumference of
        // gap, turned to start at twelve o'clock.
        const double circumference = 2 * std::numbers::pi * g.r;
        ring_start(svg, g);
        kit::put_hex_color(svg, g.value_colour());
        svg += R"(" stroke-width=")";
        kit::put_f2(svg, g.thickness + 2);
        svg += R"(" stroke-linecap="round" stroke-dasharray=")";
        // For r = 100 the circumference is 628.32, so 0.72 gives a dash of 452.39. The gap is a
        // full circumference so that the pattern can't begin again within the ring.
        kit::put_f2(svg, circumference * g.fraction);
        svg += ' ';
        kit::put_f2(svg, circumference);
        svg += '"';
        // SVG starts a circle's stroke at three o'clock, hence the quarter turn back.
        tarn::common::attr_rotate(svg, -90, g.cx, g.cy, tarn::common::TURN_WHOLE_ANGLE);
        svg += "/>";
    }
    common::value_text(svg, input, 28, g.cx, g.cy + 6);
    common::label_text(svg, input, g.cx, g.cy + 28);
    svg += R"(<text class="tw-val" x=")";
    kit::put_f2(svg, g.cx);
    svg += R"(" y=")";
    kit::put_f2(svg, g.cy - 6);
    svg += R"(" text-anchor="middle" font-family="Arial,sans-serif" font-size="10" fill="#64748b">)";
    // Taken from the clamped fraction: 130 on 0 to 100 reads 100% here, though the value text says
    // 130.0.
    kit::put_fixed0(svg, g.fraction * 100);
    svg += "%</text>";
}

}  // namespace tarn::gauge::radial
