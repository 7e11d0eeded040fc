// The correlogram picture: the grid of cells with the variable names along the
// left side and the bottom, the optional colour legend, and the mark of one
// cell in each of its shapes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/plot/statistical/correlogram/spec.h"

namespace tarn::correlogram::common {

// The colour 0xRRGGBB of a correlation: black at 0, reds up to #ff5959 at 1,
// blues down to #598cff at -1; values beyond +-1 take the colour of +-1.
std::uint32_t correlation_color(double r);

// The number of a cell, centred on (x, y): `value` with two decimals (ties to
// even), its font size following the cell size.
void draw_value_text(std::string& page, double x, double y, double size, double value);

// The mark of one cell centred on (x, y) with side `size`, chosen by the shape
// word ("pie", "square" or "color", "number", "ellipse"; any other word draws
// a circle), carrying `index` as data-idx, followed by the value text when
// `show_values` is set (a "number" cell always shows it, once). A value that is
// not a number draws nothing: the cell stays blank.
void draw_cell(std::string& page, std::string_view shape, std::int64_t index, bool show_values, double r, double x,
               double y, double size);

// The whole page of the picture: the cells the layout word selects ("upper",
// "lower", "mixed" with `shape2` below the diagonal, any other word all of
// them), the labels and, with `legend`, the colour legend. The empty text,
// taking no page id, when there are no labels or fewer than n * n values.
std::string render_impl(const CorrelogramSpec& spec, std::string_view shape, std::string_view shape2,
                        std::string_view layout, bool legend);

}  // namespace tarn::correlogram::common
