// The frame of the distribution charts (box plots and violins): categories
// side by side along the bottom, a value axis on the left with six tick labels
// at the fifths of the range, the title on top, category names under the plot,
// the axis titles and a legend column in the right margin. The renderers
// choose the plot rectangle and the value range; these only draw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "services/plot/statistical/common/frame.h"

namespace tarn::common {

// Opens the picture (no data-tw: page scripts keep their assumed plot
// rectangle on these pages), writes the title, the value levels from y_min at
// the plot bottom to y_max at the top (a grid line, hidden when `gridlines` is
// off, then the tick label, level by level; none on the bottom edge) and the
// two axis lines.
void open_axes_y(Frame& f, std::string_view title, bool gridlines, double y_min, double y_max);

// One category name centred on x under the plot, cut on a character boundary
// to 22 bytes (box plots) or 14 bytes (violins, whose slots are narrower).
void draw_cat_label(Frame& f, std::int32_t x, std::string_view name);
void draw_cat_label_v(Frame& f, std::int32_t x, std::string_view name);

// Asks the page to fit the category names under the plot (thinned, shortened,
// the whole name kept in the tooltip) when, `slot` apart and cut as
// draw_cat_label (or, with `violin`, draw_cat_label_v) cuts them, they may run
// into each other; a row of names that fits is left as it is.
void fit_cat_labels(Frame& f, std::span<const std::string> names, double slot, bool violin = false);
void fit_cat_labels(Frame& f, std::span<const std::string_view> names, double slot, bool violin = false);

// One category name at the left of a horizontal plot, ending at x, cut on a
// character boundary to `max_bytes` bytes.
void draw_row_label(Frame& f, std::int32_t x, std::int32_t y, std::string_view name, std::size_t max_bytes);

// The legend (two or more names and a right margin over 30 pixels: one
// entry per name, rows 22 pixels apart from the plot top, 12 pixels into the
// margin) and the two axis titles. The caller closes the picture.
void finish_frame(Frame& f, std::span<const std::string> names, std::span<const std::uint32_t> palette,
                  std::string_view x_label, std::string_view y_label, std::int32_t right_margin);
void finish_frame(Frame& f, std::span<const std::string_view> names, std::span<const std::uint32_t> palette,
                  std::string_view x_label, std::string_view y_label, std::int32_t right_margin);

}  // namespace tarn::common
