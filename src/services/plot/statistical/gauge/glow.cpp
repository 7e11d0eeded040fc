#include "services/plot/statistical/gauge/glow.h"

#include <numbers>

#include "kit/numfmt.h"

namespace tarn::gauge::glow {

void draw(std::string& svg, const GaugeInput& input, const common::GaugeGeometry& g) {
    constexpr double PI = std::numbers::pi;
    const double t = g.thickness;
    svg += R"(<defs><filter id="tw-g-glow" x="-50%" y="-50%" width="200%" height="200%">)"
           R"(<feGaussianBlur stdDeviation="6" result="blur"/><feMerge><feMergeNode in="blur"/>)"
           R"(<feMergeNode in="SourceGraphic"/></feMerge></filter></defs>)";
    common::arc_path(svg, 0x1e293b, g.cx, g.cy, g.r, PI, 0, t + 2, 0.4);
    if (g.fraction > 0.001) {
        const std::uint32_t colour = g.value_colour();
        const double theta = PI - g.fraction * PI;
        svg += R"(<path d=")";
        common::short_arc_d(svg, g, PI, theta);
        svg += R"(" fill="none" stroke=")";
        kit::put_hex_color(svg, colour);
        svg += R"(" stroke-width=")";
        kit::put_f2(svg, t + 4);
        svg += R"~(" stroke-linecap="round" filter="url(#tw-g-glow)"/>)~";
        svg += R"(<circle cx=")";
        kit::put_f2(svg, g.x_at(g.r, theta));
        svg += R"(" cy=")";
        kit::put_f2(svg, g.y_at(g.r, theta));
        svg += R"(" r=")";
        kit::put_f2(svg, 0.6 * t);
        svg += R"(" fill=")";
        kit::put_hex_color(svg, colour);
        svg += R"~(" filter="url(#tw-g-glow)"/>)~";
    }
    common::value_text(svg, input, 28, g.cx, g.cy + 30);
    common::label_text(svg, input, g.cx, g.cy + 50);
    // The ends' numbers stand on the page itself, beside the stroke's round
    // ends and past the glow around them (two of the blur's deviations of 6,
    // where it has faded to nothing): the page's text colour reads there.
    common::min_max_labels(svg, input, g, (t + 4) / 2 + 2 * 6);
}

}  // namespace tarn::gauge::glow
