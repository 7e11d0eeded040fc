// The frame of a ternary scatter page: where the triangle stands, how a
// composition (a, b, c) becomes a page position, and the parts of the page
// that do not depend on the points.
#pragma once

#include <cstddef>
#include <string>

#include "services/plot/statistical/scatterternary/spec.h"

namespace tarn::scatterternary::common {

// sqrt(3) / 2: the height of an equilateral triangle of side 1.
inline constexpr double K = 0.8660254037844386;

struct TernaryGeometry {
    double left = 0;  // x of the bottom-left corner
    double base = 0;  // y of the bottom edge
    double side = 0;  // length of each side (zero or less for tiny pictures)
};

TernaryGeometry geometry_of(const TernarySpec& spec);

struct Position {
    double x = 0;
    double y = 0;
};

// The shares a : b : c of the row as a page position; a sum of zero or less
// (or NaN) divides by 1e-12 instead. No share is clamped.
Position place(const TernaryGeometry& g, double a, double b, double c);

// Whether a row is a composition the triangle can show: three finite shares,
// none below zero, not all zero. Any other row has no place inside the
// triangle (a negative share puts it outside, a zero or NaN sum anywhere), so
// the page leaves it out and says how many it left (`left_out_note`).
bool composes(double a, double b, double c);

// The note under the triangle that `left` of `rows` rows are left out, or
// nothing when none is.
void left_out_note(std::string& svg, const TernaryGeometry& g, std::size_t left, std::size_t rows);

// The SVG head, background and title.
void open_svg(std::string& svg, const TernarySpec& spec);
// Twelve reference lines at the shares 0.2, 0.4, 0.6 and 0.8.
void gridlines(std::string& svg, const TernaryGeometry& g);
void triangle_outline(std::string& svg, const TernaryGeometry& g);
// The three corner titles, over the points.
// The corners' names; true where they may run into each other or past the
// picture: they are then classed `tw-nm` for the page to fit (`finalize`).
bool axis_labels(std::string& svg, const TernaryGeometry& g, const TernarySpec& spec);
// Closes the picture and builds the page around it with the hover slots.
std::string finalize(std::string&& svg, const TernarySpec& spec, bool fitted = false);

}  // namespace tarn::scatterternary::common
