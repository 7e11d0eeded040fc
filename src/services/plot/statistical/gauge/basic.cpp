/*
 * Appends the half-circle dial to an open picture, back to front: faint bands, value arc with its
 * end dot, needle, hub, texts. A fraction f lies at angle PI - f * PI, so the minimum is at the
 * left, the maximum at the right, and the bands, arc and needle share one scale.
 */
#include "services/plot/statistical/gauge/basic.h"

#include <cmath>
#include <numbers>

#include "kit/numfmt.h"

namespace tarn::gauge::basic {

void draw(std::string& svg, const GaugeInput& input, const common::GaugeGeometry& g) {
    constexpr double PI = std::numbers::pi;
    const double t = g.thickness;
    for (std::size_t i = 0; i < g.bands.size(); ++i) {
        const double end = i + 1 < g.bands.size() ? g.bands[i + 1].start : 1.0;
        common::arc_path(svg, g.bands[i].colour, g.cx, g.cy, g.r, PI - g.bands[i].start * PI, PI - end * PI, t, 0.25);
    }
    // Computed outside the test below because the needle is drawn even at the minimum, where it
    // points left. A fraction of 0.72 gives 0.28 PI, about 50 degrees.
    const double theta = PI - g.fraction * PI;
    // The stroke has round caps, so an arc of almost no length would still show as a dot.
    if (g.fraction > 0.001) {
        const std::uint32_t colour = g.value_colour();
        common::arc_path(svg, colour, g.cx, g.cy, g.r, PI, theta, t + 2, 1);
        svg += R"(<circle cx=")";
        kit::put_f2(svg, g.x_at(g.r, theta));
        svg += R"(" cy=")";
        kit::put_f2(svg, g.y_at(g.r, theta));
        svg += R"(" r=")";
        kit::put_f2(svg, 0.4 * t);
        svg += R"(" fill=")";
        kit::put_hex_color(svg, colour);
        svg += R"("/>)";
    }
    const double needle = 0.72 * g.r;
    svg += R"(<line x1=")";
    kit::put_f2(svg, g.cx);
    svg += R"(" y1=")";
    kit::put_f2(svg, g.cy);
    svg += R"(" x2=")";
    kit::put_f2(svg, g.x_at(needle, theta));
    svg += R"(" y2=")";
    kit::put_f2(svg, g.y_at(needle, theta));
    svg += R"(" stroke="#1e293b" stroke-width="2.5" stroke-linecap="round"/>)";
    // The hub comes after the needle to cover its root: a dark disc first, then a smaller white
    // one on top.
    for (const char* hub : {R"(" r="8" fill="#1e293b"/>)", R"(" r="4" fill="#fff"/>)"}) {
        svg += R"(<circle cx=")";
        kit::put_f2(svg, g.cx);
        svg += R"(" cy=")";
        kit::put_f2(svg, g.cy);
        svg += hub;
    }
    common::value_text(svg, input, 28, g.cx, g.cy + 30);
    common::label_text(svg, input, g.cx, g.cy + 50);
    common::min_max_labels(svg, input, g);
}

}  // namespace tarn::gauge::basic
