// One legend entry for a named series. Page scripts find entries by
// data-legend, read the label from the text element, the colour from the
// swatch's fill and the series from data-series, so the bytes are fixed.
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::common {

// Swatch top-left at (x, y). The label is cut to at most `max_label_bytes`
// bytes on a character boundary (no ellipsis); an empty label writes nothing.
// Only the low 24 bits of `color` are used.
// A legend coordinate as a whole pixel, saturated.
std::int32_t legend_px(double v);

void svg_legend_item(std::string& out, std::int32_t series_index, std::string_view label, std::uint32_t color,
                     std::int32_t x, std::int32_t y, std::size_t max_label_bytes);
// The same entry for a legend that marks run beneath: its name stands on a
// halo of `ground`, the colour the picture is built on.
void svg_legend_item_on(std::string& out, std::int32_t series_index, std::string_view label, std::uint32_t color,
                        std::int32_t x, std::int32_t y, std::size_t max_label_bytes, std::uint32_t ground);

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

// The room a family gives its legend of swatches and names: a column from
// (left, top) down, `pitch` apart, that should stay above `bottom`; where it
// would not, the entries stand in the grid `legend_grid` finds between `left`
// and `right`, each name shortened to its column with an ellipsis (the whole
// name is the entry's tooltip and label) or, where the column holds no
// letter, left to the tooltip.
struct LegendRoom {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    double pitch = 22;
    std::size_t label_bytes = 14;
    double least_pitch = 14;
};

// A legend name as it fits `room` px across in `font_px` letters: cut to
// `max_bytes` bytes, then shortened until it and an ellipsis fit (`cut`
// says that it was shortened, and an ellipsis follows it).
struct FittedName {
    std::string_view name;
    bool cut = false;
};
FittedName fit_legend_name(std::string_view label, std::size_t max_bytes, double room, double font_px);

// A key of entries side by side in a row from `left`: entry i takes
// `room(name) = fixed + per_byte * bytes` (its swatch and name) up to where
// it must end, `gap` more before the next. A key whose one row ends before
// `right` stands as written (`rows` 1, every name whole). Otherwise the
// entries go in further rows, each name cut to what one row holds; and
// where that needs more than `rows_most` rows, in a grid of equal cells,
// each name cut to its cell. `name` is what an entry shows (an ellipsis
// follows it where it is shorter than `whole`).
struct RowKeyEntry {
    double x = 0;
    std::size_t row = 0;
    std::string_view name, whole;
};
struct RowKey {
    std::vector<RowKeyEntry> at;
    std::size_t rows = 1;
};
struct RowKeyRoom {
    double left = 0, right = 0;
    double fixed = 0, per_byte = 6, gap = 0;
    std::size_t rows_most = 1;
};
RowKey row_key(std::vector<RowKeyEntry> entries, const RowKeyRoom& room);

// A key entry's name as the key shows it (`shown`, a start of `whole`),
// escaped for markup: where it is shorter than the whole name, an ellipsis
// follows it and the whole name is its tooltip (a `title`, inside the text
// the caller has opened).
void put_shortened_name(std::string& out, std::string_view shown, std::string_view whole);
// A name of `font_px` escaped for markup, whole where it fits `room` px
// across; otherwise shortened to it as `put_shortened_name` writes it.
void put_name_within(std::string& out, std::string_view name, double room, double font_px);
inline void put_row_key_name(std::string& out, const RowKeyEntry& entry) {
    put_shortened_name(out, entry.name, entry.whole);
}

// One entry of a wrapped legend, in cell i of `grid`.
void svg_legend_cell(std::string& out, const LegendGrid& grid, const LegendRoom& room, std::size_t i,
                     std::string_view label, std::uint32_t color);

// The legend of `count` entries in its room: `name_of(i)` and `colour_of(i)`
// give entry i. A column that fits is written entry by entry as
// `svg_legend_item` writes it, at whole pixels `pitch` apart. Gives the grid
// the entries stand in, for what a family writes below them.
template <class NameOf, class ColourOf>
LegendGrid svg_legend_column(std::string& out, std::size_t count, const LegendRoom& room, NameOf&& name_of,
                       ColourOf&& colour_of) {
    const LegendGrid grid =
        legend_grid(count, room.top, room.bottom, room.left, room.right, room.pitch, room.least_pitch);
    for (std::size_t i = 0; i < count; ++i) {
        if (grid.wrapped) {
            svg_legend_cell(out, grid, room, i, name_of(i), colour_of(i));
            continue;
        }
        const double y = room.top + room.pitch * static_cast<double>(i);
        svg_legend_item(out, static_cast<std::int32_t>(std::min<std::size_t>(i, INT32_MAX)), name_of(i), colour_of(i),
                        legend_px(room.left), legend_px(y), room.label_bytes);
    }
    return grid;
}

}  // namespace tarn::common
