// The slice drawing shared by every pie form: one pie or ring into a box of a
// picture, and the centred chart title of every pie picture.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "services/plot/statistical/pie/spec.h"

namespace tarn::pie::common {

// Appends one pie (no root element, no closing tag): the hatch patterns, the
// caption, every slice with its labels, the centre texts and the legend. Only
// the first min(labels, values) items are drawn; nothing at all when there are
// none or their total is not above 0. Of the render input it reads the palette,
// `show_pct` and `min_label_frac`. Pull entry i belongs to slice i.
void render_pie_svg(std::string& out, const PieSpec& spec, std::span<const std::string> labels,
                    std::span<const double> values, std::span<const double> pull, const PiePiece& piece);

// The chart title at (width / 2, 22); nothing for an empty title.
void write_title(std::string& out, std::int32_t width, std::string_view title);

// Whether a slice of sweep s is one whole turn (either way, within rounding),
// whose arc must be written in two halves (an arc whose ends coincide is not
// drawn at all). A larger sweep, which negative values can give, keeps the one
// arc of any other slice.
bool whole_turn(double sweep);

// Writes the outline attributes of a pie's slices (or a rose's sectors),
// led by a space: ` stroke="{colour}" stroke-width="{width_text}"`, or
// ` stroke="none"` where `narrowest`, the rim (in pixels) of the pie's
// narrowest slice that is not empty, is below three outline widths
// (`width`). There the outlines would cover that slice's fill, and toward
// the centre, where every slice's edges meet, the fills of all: two hundred
// slices drew a black disc. The fills alone then tell the slices apart.
void put_slice_outline(std::string& out, std::string_view colour, std::string_view width_text, double width,
                       double narrowest);

}  // namespace tarn::pie::common
