/*
 * Appends SVG arrowheads and smoothed path data to the caller's string. Arrowheads keep fractional
 * coordinates, while curves stay in whole pixels: their control points are computed in double and
 * then brought back to 32 bits. Each curve segment takes its direction at both ends from the
 * neighbouring points.
 */
#include "services/plot/statistical/common/curves.h"

#include <cmath>
#include <numbers>

#include "kit/numfmt.h"

namespace tarn::common {
namespace {

// Half the opening angle of an arrowhead, in radians.
constexpr double HALF_OPENING = 0.5;

void put_xy(std::string& out, double x, double y) {
    kit::put_f2(out, x);
    out += ',';
    kit::put_f2(out, y);
}

// Difference of two pixel coordinates in 32-bit arithmetic; wraps instead of
// overflowing for coordinates at the far ends of the range.
std::int32_t diff32(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// p + (a - b) * t, truncated toward zero and saturated to 32 bits.
std::int32_t control(std::int32_t p, std::int32_t a, std::int32_t b, double t, bool minus) {
    const double step = static_cast<double>(diff32(a, b)) * t;
    return kit::sat_i32(minus ? static_cast<double>(p) - step : static_cast<double>(p) + step);
}

// Writes its own leading space, which is why the caller adds none after " C".
void put_num(std::string& out, std::int32_t v) {
    out += ' ';
    kit::put_int(out, v);
}

}  // namespace

void push_arrowhead(std::string& out, std::string_view colour, double tip_x, double tip_y, double angle, double size) {
    // The corners are measured from the reversed direction. For a tip at (10, 10), angle 0 and
    // size 10 they land near (1.22, 14.79) and (1.22, 5.21), behind the tip.
    const double back = angle + std::numbers::pi;
    out += "<polygon points=\"";
    put_xy(out, tip_x, tip_y);
    out += ' ';
    put_xy(out, tip_x + size * std::cos(back - HALF_OPENING), tip_y + size * std::sin(back - HALF_OPENING));
    out += ' ';
    put_xy(out, tip_x + size * std::cos(back + HALF_OPENING), tip_y + size * std::sin(back + HALF_OPENING));
    out += "\" fill=\"";
    out += colour;
    out += "\"/>";
}

void catmull_rom_path(std::string& path, std::span<const CurvePoint> points, double tension) {
    const std::size_t n = points.size();
    if (n < 2) return;
    path += "M ";
    kit::put_int(path, points[0].first);
    put_num(path, points[0].second);

    const double clamped = std::isnan(tension) ? 0.0 : std::fmin(std::fmax(tension, 0.0), 1.0);
    // At full tension a control point lies a sixth of the distance between the points on either
    // side away from its own point.
    const double t = clamped / 6.0;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        // The first and last segments lack an outer neighbour, so their own end point stands in.
        // Two points (0, 0) and (60, 0) at tension 1 get control points at x = 10 and x = 50.
        const CurvePoint& p0 = points[k == 0 ? k : k - 1];
        const CurvePoint& p1 = points[k];
        const CurvePoint& p2 = points[k + 1];
        const CurvePoint& p3 = points[k + 2 < n ? k + 2 : k + 1];
        path += " C";
        put_num(path, control(p1.first, p2.first, p0.first, t, false));
        put_num(path, control(p1.second, p2.second, p0.second, t, false));
        put_num(path, control(p2.first, p3.first, p1.first, t, true));
        put_num(path, control(p2.second, p3.second, p1.second, t, true));
        put_num(path, p2.first);
        put_num(path, p2.second);
    }
}

}  // namespace tarn::common
