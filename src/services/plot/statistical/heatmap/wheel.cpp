/*
 * Appends the SVG pieces of a circular heatmap to a string the caller owns, and answers the
 * geometric questions about where text may stand. The drawing functions share one angle convention
 * through the point writer, so sectors and spokes agree on where an angle lies. Nothing is kept
 * between calls, and the order of the appends is the order in the page.
 */
#include "services/plot/statistical/heatmap/wheel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kit/numfmt.h"
#include "kit/text.h"

namespace tarn::heatmap::wheel {

// SVG's y grows downward, which makes a growing angle run clockwise: centre (100, 100), radius 50
// and a quarter turn give (100, 150), below the centre.
void put_point(std::string& svg, Centre c, double rho, double a) {
    kit::put_f2(svg, c.x + rho * std::cos(a));
    svg += ' ';
    kit::put_f2(svg, c.y + rho * std::sin(a));
}

void circle_open(std::string& svg, Centre c, double r) {
    svg += "<circle cx=\"";
    kit::put_f2(svg, c.x);
    svg += "\" cy=\"";
    kit::put_f2(svg, c.y);
    svg += "\" r=\"";
    kit::put_f2(svg, r);
    svg += '"';
}

void sector(std::string& svg, std::int64_t index, Centre c, double inner, double outer, double a, double b,
            bool large_arc, std::uint32_t fill) {
    svg += "<path data-idx=\"";
    kit::put_int(svg, index);
    svg += "\" d=\"M ";
    put_point(svg, c, inner, a);
    svg += " A ";
    kit::put_f2(svg, inner);
    svg += ' ';
    kit::put_f2(svg, inner);
    // The sweep flag is 1 here and 0 on the outer arc because that one runs back from b to a;
    // equal flags would bulge one arc the wrong way.
    svg += large_arc ? " 0 1 1 " : " 0 0 1 ";
    put_point(svg, c, inner, b);
    svg += " L ";
    put_point(svg, c, outer, b);
    svg += " A ";
    kit::put_f2(svg, outer);
    svg += ' ';
    kit::put_f2(svg, outer);
    svg += large_arc ? " 0 1 0 " : " 0 0 0 ";
    put_point(svg, c, outer, a);
    svg += " Z\" fill=\"";
    kit::put_hex_color(svg, fill);
    svg += "\"/>";
}

void scale_gradient(std::string& svg, std::string_view id, std::uint32_t low, std::uint32_t high) {
    svg += "<defs><linearGradient id=\"";
    svg += id;
    svg += "\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\"><stop offset=\"0\" stop-color=\"";
    kit::put_hex_color(svg, low);
    svg += "\"/><stop offset=\"1\" stop-color=\"";
    kit::put_hex_color(svg, high);
    svg += "\"/></linearGradient></defs>";
}

void title(std::string& svg, std::string_view text, double x) {
    if (text.empty()) return;
    svg += "<text x=\"";
    kit::put_f2(svg, x);
    svg +=
        "\" y=\"20\" text-anchor=\"middle\" font-family=\"system-ui,sans-serif\" font-size=\"9.5\" "
        "font-weight=\"700\" fill=\"#1a2744\" letter-spacing=\"3\" class=\"tw-ttl\">";
    kit::escape_xml(svg, text);
    svg += "</text>";
}

// Clamping the centre into the box gives the box's nearest point, or the centre itself when it
// lies inside. Mere touching does not count: for centre (0, 0), radius 5 and a box starting at (3,
// 4), 25 < 25 is false. Needs x0 <= x1 and y0 <= y1.
bool box_meets_disc(double x0, double y0, double x1, double y1, Centre c, double r) {
    const double dx = std::clamp(c.x, x0, x1) - c.x;
    const double dy = std::clamp(c.y, y0, y1) - c.y;
    return dx * dx + dy * dy < r * r;
}

bool spoke_meets_box(Centre c, double a, double from, double to, double half, double x0, double y0, double x1,
                     double y1) {
    // The stretch against the box grown by `half`, clipped slab by slab.
    const double px = c.x + from * std::cos(a), py = c.y + from * std::sin(a);
    const double dx = (to - from) * std::cos(a), dy = (to - from) * std::sin(a);
    // The part of the stretch still inside, as fractions of its length; both clip calls narrow the
    // same pair.
    double t0 = 0, t1 = 1;
    const auto clip = [&](double p, double d, double lo, double hi) {
        // Parallel to this slab, division would blow up, so the stretch is either wholly within it
        // or misses.
        if (std::abs(d) < 1e-12) return p >= lo && p <= hi;
        double u = (lo - p) / d, v = (hi - p) / d;
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        return t0 <= t1;
    };
    return clip(px, dx, x0 - half, x1 + half) && clip(py, dy, y0 - half, y1 + half);
}

double scale_position(double v, double lo, double hi) {
    // Written negated so that a NaN bound also lands in the middle.
    if (!(hi > lo)) return 0.5;
    const double t = (v - lo) / (hi - lo);
    if (t < 0) return 0;
    if (t > 1) return 1;
    return t;  // NaN falls through
}

}  // namespace tarn::heatmap::wheel
