#include "services/plot/statistical/gauge/segmented.h"

#include <numbers>

#include "kit/numfmt.h"

namespace tarn::gauge::segmented {

void draw(std::string& svg, const GaugeInput& input, const common::GaugeGeometry& g) {
    constexpr double PI = std::numbers::pi;
    constexpr int SEGMENTS = 14;
    constexpr double INSET = 0.012;
    const std::uint32_t lit = g.value_colour();
    for (int i = 0; i < SEGMENTS; ++i) {
        const double p0 = static_cast<double>(i) / SEGMENTS + INSET;
        const double p1 = static_cast<double>(i + 1) / SEGMENTS - INSET;
        // Lit once the value reaches the segment's middle.
        const bool on = g.fraction >= (i + 0.5) / SEGMENTS;
        svg += R"(<path d=")";
        common::short_arc_d(svg, g, PI - p0 * PI, PI - p1 * PI);
        svg += R"(" fill="none" stroke=")";
        kit::put_hex_color(svg, on ? lit : 0xe5e7eb);
        svg += R"(" stroke-width=")";
        kit::put_f2(svg, g.thickness + 2);
        svg += R"(" stroke-linecap="round"/>)";
    }
    common::value_text(svg, input, 28, g.cx, g.cy + 30);
    common::label_text(svg, input, g.cx, g.cy + 50);
    common::min_max_labels(svg, input, g);
}

}  // namespace tarn::gauge::segmented
