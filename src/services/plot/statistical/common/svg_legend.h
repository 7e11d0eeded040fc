// One legend entry for a named series. Page scripts find entries by
// data-legend, read the label from the text element, the colour from the
// swatch's fill and the series from data-series, so the bytes are fixed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarn::common {

// Swatch top-left at (x, y). The label is cut to at most `max_label_bytes`
// bytes on a character boundary (no ellipsis); an empty label writes nothing.
// Only the low 24 bits of `color` are used.
void svg_legend_item(std::string& out, std::int32_t series_index, std::string_view label, std::uint32_t color,
                     std::int32_t x, std::int32_t y, std::size_t max_label_bytes);

// Where a legend's entries stand when a column of them at their usual pitch
// would run past the room it has (top to bottom, from `left` to `right`):
// first closer together, down to `least_pitch`, then in as many columns as
// hold them all, each `column_width` wide. Entry i stands in column
// i / rows at row i % rows. A legend that fits keeps its one column at its
// usual pitch (`wrapped` false), so it is drawn as before.
struct LegendGrid {
    std::size_t rows = 0;
    std::size_t columns = 1;
    double pitch = 0;
    double column_width = 0;
    bool wrapped = false;
    double x(std::size_t i, double left) const { return left + static_cast<double>(i / rows) * column_width; }
    double y(std::size_t i, double top) const { return top + static_cast<double>(i % rows) * pitch; }
};
LegendGrid legend_grid(std::size_t count, double top, double bottom, double left, double right, double pitch,
                       double least_pitch);

}  // namespace tarn::common
