// What the two circular heatmaps (the polar wheel and the radial cluster
// wheel) draw alike: ring sectors, points on the wheel, the two-stop gradient
// of their colour bars, and the position of a value on the colour scale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarn::heatmap::wheel {

// The gap on each side of a sector: 0.35 degree in radians.
inline constexpr double SECTOR_GAP = 0.006108652381980153;

// The centre and the point at radius `rho` and angle `a` (radians, clockwise
// on screen from the right), written "x y" in the two-decimal form.
struct Centre {
    double x;
    double y;
};
void put_point(std::string& svg, Centre c, double rho, double a);

// `<circle cx="" cy="" r=""` around the centre, left open for the caller's
// paint attributes.
void circle_open(std::string& svg, Centre c, double r);

// One cell of a ring: `<path data-idx d fill>` from angle a to b between the
// radii inner and outer: the inner arc clockwise, out along b, the outer arc
// back. `large_arc` sets the large-arc flag of both arcs (a sector of nearly a
// full turn); every other sector writes "0 0 1" and "0 0 0".
void sector(std::string& svg, std::int64_t index, Centre c, double inner, double outer, double a, double b,
            bool large_arc, std::uint32_t fill);

// `<defs>` holding the horizontal two-stop gradient `id` from `low` to `high`.
void scale_gradient(std::string& svg, std::string_view id, std::uint32_t low, std::uint32_t high);

// The wheel's title centred at x, nothing for an empty title.
void title(std::string& svg, std::string_view text, double x);

// Whether the box x0..x1, y0..y1 reaches inside the circle of radius `r`
// about the centre: a name written there would stand on the wheel's cells.
bool box_meets_disc(double x0, double y0, double x1, double y1, Centre c, double r);

// Whether the stretch from radius `from` to `to` at angle `a` (radians, as
// put_point), widened by `half` to each side, reaches into the box x0..x1,
// y0..y1: a name written out along a spoke would cross what stands there.
bool spoke_meets_box(Centre c, double a, double from, double to, double half, double x0, double y0, double x1,
                     double y1);

// Where v stands between lo and hi, held to 0..1 (a NaN stays NaN); 0.5 when
// hi is not above lo.
double scale_position(double v, double lo, double hi);

}  // namespace tarn::heatmap::wheel
