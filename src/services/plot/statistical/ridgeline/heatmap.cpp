/*
 * Chooses each ridge's colour from its position in the stack and writes its area and outline in
 * that colour. render hands draw_ridges two callbacks: gradient_colour turns an index and the
 * ridge count into a colour, and marks writes one ridge's shapes.
 */
#include "services/plot/statistical/ridgeline/heatmap.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "kit/numfmt.h"
#include "services/plot/statistical/ridgeline/frame.h"

namespace tarn::ridgeline::heatmap {
namespace {

// Top ridge to bottom ridge.
constexpr std::array<std::uint32_t, 5> STOPS = {0x440154, 0x3b528b, 0x21918c, 0x5ec962, 0xfde725};

// A palette wins and repeats when it is shorter than the ridges. Otherwise, for index 1 of 4
// ridges, t is 1/3 and s is 1.33, a third of the way from stop 1 to stop 2: red moves from 59
// towards 33 and lands on 50.
std::uint32_t gradient_colour(const RidgelineSpec& spec, std::size_t index, std::size_t ridges) {
    if (!spec.pal.empty()) return spec.pal[index % spec.pal.size()];
    // A single ridge would divide by zero, so it takes the first stop.
    const double t = ridges >= 2 ? static_cast<double>(index) / static_cast<double>(ridges - 1) : 0.0;
    const double s = 4.0 * std::min(t, 1.0);
    const std::size_t k = static_cast<std::size_t>(kit::sat_u64(std::floor(s)));
    const std::size_t lo = std::min<std::size_t>(k, 4);
    // The last ridge has s = 4, which makes lo and hi both 4 and keeps the read inside STOPS.
    const std::size_t hi = std::min<std::size_t>(k, 3) + 1;
    const double f = std::clamp(s - static_cast<double>(lo), 0.0, 1.0);
    std::uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double a = static_cast<double>((STOPS[lo] >> shift) & 0xff);
        const double b = static_cast<double>((STOPS[hi] >> shift) & 0xff);
        // Halves away from zero.
        out |= static_cast<std::uint32_t>(std::round(a + (b - a) * f)) << shift;
    }
    return out;
}

void marks(std::string& svg, const RidgelineSpec&, const Prepared&, const Ridge& ridge) {
    common::area_path(svg, ridge.points, static_cast<double>(ridge.base));
    svg += " fill=\"#";
    svg += ridge.colour;
    svg += "\" fill-opacity=\"0.85\"/>";
    common::polyline(svg, ridge.points, ridge.colour, 1.4);
}

}  // namespace

std::string render(const RidgelineSpec& spec, const Prepared& prepared) {
    return draw_ridges(spec, prepared, {&marks, 22, 0, &gradient_colour, false});
}

}  // namespace tarn::ridgeline::heatmap
