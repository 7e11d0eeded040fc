#include "services/plot/statistical/gauge/tick.h"

#include <numbers>

#include "kit/numfmt.h"

namespace tarn::gauge::tick {
namespace {

// The numbered ticks reach this share of the track's width past the dial's
// radius, and their labels stand this far beyond the tick's end.
constexpr double LONG_TICK = 0.85;
constexpr double LABEL_OUT = 12;

}  // namespace

double label_reach(const common::GaugeGeometry& g) {
    // The top label's baseline stands 3 below its point, its letters 9 high.
    return g.r + LONG_TICK * g.thickness + LABEL_OUT - 3 + 9;
}

void draw(std::string& svg, const GaugeInput& input, const common::GaugeGeometry& g) {
    constexpr double PI = std::numbers::pi;
    const double t = g.thickness;
    common::arc_path(svg, 0xe5e7eb, g.cx, g.cy, g.r, PI, 0, t, 1);
    const double theta = PI - g.fraction * PI;
    if (g.fraction > 0.001) common::arc_path(svg, g.value_colour(), g.cx, g.cy, g.r, PI, theta, t + 2, 1);
    const double inner = g.r - 0.65 * t;
    for (int i = 0; i <= 20; ++i) {
        const double a = PI - (i / 20.0) * PI;
        const double outer = g.r + (i % 2 == 0 ? LONG_TICK : 0.55) * t;
        svg += R"(<line x1=")";
        kit::put_f2(svg, g.x_at(inner, a));
        svg += R"(" y1=")";
        kit::put_f2(svg, g.y_at(inner, a));
        svg += R"(" x2=")";
        kit::put_f2(svg, g.x_at(outer, a));
        svg += R"(" y2=")";
        kit::put_f2(svg, g.y_at(outer, a));
        svg += R"(" stroke="#475569" stroke-width="1"/>)";
        if (i % 5 != 0) continue;
        const double at = outer + LABEL_OUT;
        svg += R"(<text x=")";
        kit::put_f2(svg, g.x_at(at, a));
        svg += R"(" y=")";
        kit::put_f2(svg, g.y_at(at, a) + 3);
        svg += R"(" text-anchor="middle" font-family="Arial,sans-serif" font-size="9" fill="#64748b">)";
        kit::put_fixed0(svg, input.min_val + (i / 20.0) * (input.max_val - input.min_val));
        svg += "</text>";
    }
    const double needle = 0.7 * g.r;
    svg += R"(<line x1=")";
    kit::put_f2(svg, g.cx);
    svg += R"(" y1=")";
    kit::put_f2(svg, g.cy);
    svg += R"(" x2=")";
    kit::put_f2(svg, g.x_at(needle, theta));
    svg += R"(" y2=")";
    kit::put_f2(svg, g.y_at(needle, theta));
    svg += R"(" stroke="#0f172a" stroke-width="2.4" stroke-linecap="round"/>)";
    svg += R"(<circle cx=")";
    kit::put_f2(svg, g.cx);
    svg += R"(" cy=")";
    kit::put_f2(svg, g.cy);
    svg += R"(" r="6" fill="#0f172a"/>)";
    common::value_text(svg, input, 22, g.cx, g.cy + 50);
    common::label_text(svg, input, g.cx, g.cy + 68);
}

}  // namespace tarn::gauge::tick
