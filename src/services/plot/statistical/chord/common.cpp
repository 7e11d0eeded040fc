/*
 * Appends SVG path data for closed shapes made of circle arcs to the caller's string. Both shapes
 * draw their first arc with growing angle (sweep 1) and their second with falling angle (sweep 0),
 * through the same point and arc helpers.
 */
#include "services/plot/statistical/chord/common.h"

#include <cmath>
#include <numbers>

#include "kit/numfmt.h"

namespace tarn::chord::common {
namespace {

// SVG's y axis points down, so adding the sine turns clockwise: centre (100, 100), radius 50 and
// angle pi/2 give (100, 150), below the centre.
void point(std::string& out, double cx, double cy, double r, double a) {
    kit::put_f2(out, cx + r * std::cos(a));
    out += ',';
    kit::put_f2(out, cy + r * std::sin(a));
}

// "A{r},{r} 0 {flag} {sweep} " up to the end point.
void arc_to(std::string& out, double r, char flag, char sweep) {
    out += 'A';
    kit::put_f2(out, r);
    out += ',';
    kit::put_f2(out, r);
    out += " 0 ";
    out += flag;
    out += ' ';
    out += sweep;
    out += ' ';
}

}  // namespace

// A quarter turn gives '0', three quarters '1'. At exactly pi both arcs are half circles, so '0'
// serves.
char large_arc_flag(double extent) { return extent > std::numbers::pi ? '1' : '0'; }

void ribbon_path(std::string& out, double cx, double cy, double r, double s1, double e1, double s2, double e2) {
    out += 'M';
    point(out, cx, cy, r, s1);
    arc_to(out, r, large_arc_flag(e1 - s1), '1');
    point(out, cx, cy, r, e1);
    out += 'Q';
    kit::put_f2(out, cx);
    out += ',';
    kit::put_f2(out, cy);
    out += ' ';
    point(out, cx, cy, r, e2);
    arc_to(out, r, large_arc_flag(e2 - s2), '0');
    point(out, cx, cy, r, s2);
    out += 'Q';
    kit::put_f2(out, cx);
    out += ',';
    kit::put_f2(out, cy);
    out += ' ';
    point(out, cx, cy, r, s1);
    out += 'Z';
}

void arc_path(std::string& out, double cx, double cy, double r_in, double r_out, double start, double end) {
    // One flag does for both arcs, as they span the same angle on different radii.
    const char flag = large_arc_flag(end - start);
    out += 'M';
    point(out, cx, cy, r_out, start);
    arc_to(out, r_out, flag, '1');
    point(out, cx, cy, r_out, end);
    out += 'L';
    point(out, cx, cy, r_in, end);
    arc_to(out, r_in, flag, '0');
    point(out, cx, cy, r_in, start);
    out += 'Z';
}

}  // namespace tarn::chord::common
