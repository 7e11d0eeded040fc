#include "services/plot/statistical/gauge/sleek.h"

#include <numbers>

#include "kit/numfmt.h"

namespace tarn::gauge::sleek {

void draw(std::string& svg, const GaugeInput& input, const common::GaugeGeometry& g) {
    constexpr double PI = std::numbers::pi;
    const double w = g.thickness + 4;
    svg += R"(<path d="M )";
    kit::put_f2(svg, g.cx - g.r);
    svg += ' ';
    kit::put_f2(svg, g.cy);
    svg += " A ";
    kit::put_f2(svg, g.r);
    svg += ' ';
    kit::put_f2(svg, g.r);
    svg += " 0 0 1 ";
    kit::put_f2(svg, g.cx + g.r);
    svg += ' ';
    kit::put_f2(svg, g.cy);
    svg += R"(" fill="none" stroke="#e5e7eb" stroke-width=")";
    kit::put_f2(svg, w);
    svg += R"(" stroke-linecap="round"/>)";
    if (g.fraction > 0.001) common::arc_path(svg, g.value_colour(), g.cx, g.cy, g.r, PI, PI - g.fraction * PI, w, 1);
    svg += R"(<text class="tw-val" x=")";
    kit::put_f2(svg, g.cx);
    svg += R"(" y=")";
    kit::put_f2(svg, g.cy + 10);
    svg += R"(" text-anchor="middle" font-family="Arial,sans-serif" font-weight="800" font-size="40" fill="#0f172a">)";
    kit::put_fixed0(svg, input.value);
    svg += "</text>";
    common::label_text(svg, input, g.cx, g.cy + 36);
}

}  // namespace tarn::gauge::sleek
