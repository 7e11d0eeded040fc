// Edge arrowheads and smooth curves through pixel points, written as SVG
// markup into a text the caller owns. Neither keeps any state.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace tarn::common {

// A point of a curve, in whole pixels (x, y).
using CurvePoint = std::pair<std::int32_t, std::int32_t>;

// A filled triangle with its tip at (tip_x, tip_y) pointing along `angle`
// (radians, SVG coordinates: 0 towards growing x, pi/2 down the page). Its two
// sides leave the tip 0.5 rad either side of the backward direction, `size`
// long. Coordinates in the two-decimal form; `colour` is written unchanged.
void push_arrowhead(std::string& out, std::string_view colour, double tip_x, double tip_y, double angle, double size);

// Path data ("M x y C ...") of a Catmull-Rom curve through the points, one
// cubic segment per neighbouring pair. `tension` is clamped to 0..1 (1 the
// classic curve, 0 straight segments; NaN counts as 0). Fewer than two points
// append nothing.
void catmull_rom_path(std::string& path, std::span<const CurvePoint> points, double tension);

}  // namespace tarn::common
