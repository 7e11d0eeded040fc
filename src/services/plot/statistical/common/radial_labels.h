// Texts set around a centre, each on its own ray (the names round a polar
// bar chart, the values at the tips of a rose's wedges or a radar's petals):
// the largest ring whose texts keep inside a frame (below a title, within
// the picture), and texts moved outward along their rays off the texts
// already there. Boxes are the bands the letters fill, in picture units.
#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

namespace tarn::common {

struct LabelBox {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    // Whether the two boxes come within `gap` of each other.
    bool meets(const LabelBox& o, double gap) const {
        return x0 < o.x1 + gap && o.x0 < x1 + gap && y0 < o.y1 + gap && o.y0 < y1 + gap;
    }
};

// The width a text of `chars` characters takes at `size` pixels of Arial,
// rounded up to its wider letters (a mean letter is drawn about half the size).
inline double text_run(std::size_t chars, double size) { return 0.6 * size * static_cast<double>(chars); }
// The same for a text, counted in characters.
double text_run(std::string_view text, double size);

// How far down a title of `size` pixels written on the baseline `baseline`
// reaches, with a little air under it: a text starting below stands clear.
inline double title_foot(double baseline, double size) { return baseline + 0.25 * size + 2; }

// Everything below the height `top`, unbounded on the other sides.
inline LabelBox below(double top) {
    constexpr double far = std::numeric_limits<double>::infinity();
    return {-far, top, far, far};
}

// A box of `width` by `height` centred on a point (a level text written
// around its point).
inline LabelBox centred_box(double width, double height) {
    return {-width / 2, -height / 2, width / 2, height / 2};
}
// The box of a text `length` long and `height` high that starts at its point
// and reads outward along the ray at `angle` (radians, y pointing down).
LabelBox along_ray(double angle, double length, double height);

struct RingLabel {
    double angle = 0;  // of its ray, radians, y pointing down
    LabelBox box;      // around its point
};

// The largest radius, at most `r`, of a ring around (cx, cy) whose labels,
// each with its point `gap` beyond the ring on its ray, keep inside `frame`;
// `r` itself when they do there. Never below 0.
double fit_ring(double cx, double cy, double r, double gap, std::span<const RingLabel> labels, const LabelBox& frame);

struct RayLabel {
    double angle = 0;   // of its ray, radians, y pointing down
    double radius = 0;  // where its point stands when nothing is in the way
    LabelBox box;       // around its point
};

// How far a label may move along its ray, and how clear it must stand.
struct RaySearch {
    double gap = 1;     // between its box and any other
    double step = 1;    // between the radii tried
    double reach = 40;  // outward past its own radius
    double back = 0;    // inward short of it
};

// The radius of each label, in order: its own, or else the nearest past it
// within `reach`, or else the nearest short of it within `back`, at which its
// box stays `gap` clear of every box of `fixed` and of every label placed
// before it. A label that finds no clear place keeps its own radius.
std::vector<double> place_along_rays(double cx, double cy, std::span<const RayLabel> labels,
                                     std::span<const LabelBox> fixed, const RaySearch& search);

// The box of a label at `radius` on its ray around (cx, cy).
LabelBox placed(double cx, double cy, const RayLabel& label, double radius);

}  // namespace tarn::common
