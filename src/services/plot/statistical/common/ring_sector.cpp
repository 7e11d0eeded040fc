#include "services/plot/statistical/common/ring_sector.h"

#include <cmath>
#include <numbers>

#include "services/plot/statistical/common/svg_point.h"

namespace tarn::common {
namespace {

constexpr double TURN = 2 * std::numbers::pi;

void put_at(std::string& d, double cx, double cy, double r, double a) {
    put_point(d, cx + r * std::cos(a), cy + r * std::sin(a));
}

// "A" to angle `to` on the circle of radius r, with its flags.
void put_arc(std::string& d, double cx, double cy, double r, double to, const char* flags) {
    d += 'A';
    put_point(d, r, r);
    d += flags;
    put_at(d, cx, cy, r, to);
}

// A whole circle from angle a: two half turns, clockwise or back.
void put_circle(std::string& d, double cx, double cy, double r, double a, bool clockwise) {
    const char* flags = clockwise ? " 0 1,1 " : " 0 1,0 ";
    d += 'M';
    put_at(d, cx, cy, r, a);
    put_arc(d, cx, cy, r, clockwise ? a + std::numbers::pi : a - std::numbers::pi, flags);
    put_arc(d, cx, cy, r, a, flags);
    d += 'Z';
}

}  // namespace

void put_ring_sector(std::string& d, double cx, double cy, double inner, double outer, double a0, double a1) {
    // A whole turn, within the rounding of the angles that sum to it.
    if (a1 - a0 >= TURN * (1 - 1e-9)) {
        put_circle(d, cx, cy, outer, a0, true);
        if (inner > 0) put_circle(d, cx, cy, inner, a0, false);
        return;
    }
    const bool long_way = a1 - a0 > std::numbers::pi;
    d += 'M';
    put_at(d, cx, cy, inner, a0);
    put_arc(d, cx, cy, inner, a1, long_way ? " 0 1,1 " : " 0 0,1 ");
    d += 'L';
    put_at(d, cx, cy, outer, a1);
    put_arc(d, cx, cy, outer, a0, long_way ? " 0 1,0 " : " 0 0,0 ");
    d += 'Z';
}

}  // namespace tarn::common
