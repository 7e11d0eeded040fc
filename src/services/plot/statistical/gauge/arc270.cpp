/*
 * Appends the three-quarter dial to a picture that is already open: bands, then the value arc,
 * then the texts, each painted over what came before. One angle function places bands and value
 * alike, so both agree on where a fraction lies.
 */
#include "services/plot/statistical/gauge/arc270.h"

#include <numbers>

#include "kit/numfmt.h"

namespace tarn::gauge::arc270 {
namespace {

constexpr double PI = std::numbers::pi;

// The angle of fraction x: 225 degrees at the minimum, -45 at the maximum.
double angle(double x) { return 5 * PI / 4 - x * 3 * PI / 2; }

}  // namespace

void draw(std::string& svg, const GaugeInput& input, const common::GaugeGeometry& g) {
    const double t = g.thickness;
    for (std::size_t j = 0; j < g.bands.size(); ++j) {
        // A band runs to the start of the next one, the last to the maximum. Starts 0, 0.6 and 0.8
        // put the borders at 225, 63, 9 and -45 degrees.
        const double end = j + 1 < g.bands.size() ? g.bands[j + 1].start : 1.0;
        common::arc_path(svg, g.bands[j].colour, g.cx, g.cy, g.r, angle(g.bands[j].start), angle(end), t, 0.22);
    }
    if (g.fraction > 0.001) {
        common::arc_path(svg, g.value_colour(), g.cx, g.cy, g.r, angle(0), angle(g.fraction), t + 2, 1);
    }
    common::value_text(svg, input, 30, g.cx, g.cy + 8);
    common::label_text(svg, input, g.cx, g.cy + 30);
    // The arc's ends lie about 0.71 r beside and below the centre, so these offsets set the range
    // figures just under them.
    for (const auto& [x, v] : {std::pair{g.cx - 0.78 * g.r, input.min_val}, std::pair{g.cx + 0.78 * g.r, input.max_val}}) {
        svg += R"(<text x=")";
        kit::put_f2(svg, x);
        svg += R"(" y=")";
        kit::put_f2(svg, g.cy + 0.85 * g.r);
        svg += R"(" text-anchor="middle" font-family="Arial,sans-serif" font-size="10" fill="#64748b">)";
        kit::put_fixed0(svg, v);
        svg += "</text>";
    }
}

}  // namespace tarn::gauge::arc270
