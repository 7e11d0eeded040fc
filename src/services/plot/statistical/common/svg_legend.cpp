/*
 * Appends legend markup to the caller's string and works out where entries stand when they do not
 * all fit. The legend grid first closes up the pitch and then fills column by column; the row key
 * fills row by row, going from one row to several to equal cells and shortening names on the way.
 * Both layouts are arithmetic that writes no markup, so they run before the entries are written.
 * Names are held as string views, so the label text must outlive the layouts that refer to it.
 */
#include "services/plot/statistical/common/svg_legend.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "kit/text_halo.h"
#include "services/plot/statistical/common/name_fit.h"

namespace tarn::common {

namespace {

// An entry's opening up to its swatch's tag: its label, what it shows, and
// its series.
void open_entry(std::string& out, std::string_view label, std::uint64_t series) {
    out += "<g data-legend=\"1\" tabindex=\"0\" role=\"button\" aria-label=\"";
    kit::escape_xml(out, label);
    out += "\" data-series=\"";
    kit::put_uint(out, series);
    out += "\">";
}

// The swatch with its top-left at (x, y).
void put_swatch(std::string& out, std::int32_t x, std::int32_t y, std::uint32_t color) {
    out += "<rect x=\"";
    kit::put_int(out, x);
    out += "\" y=\"";
    kit::put_int(out, y);
    out += "\" width=\"12\" height=\"12\" rx=\"2\" fill=\"";
    kit::put_hex_color(out, color & 0xFFFFFFu);
    out += "\"/>";
}

// The name beside the swatch at (x, y), with an ellipsis where it was cut,
// on a halo of `ground` where one is given.
void put_name(std::string& out, std::int32_t x, std::int32_t y, std::string_view name, bool cut,
              const std::uint32_t* ground = nullptr) {
    out += "<text x=\"";
    // Added as unsigned because x may be saturated: 2147483647 + 16 wraps to a negative
    // coordinate, where signed overflow would be undefined.
    kit::put_int(out, static_cast<std::int32_t>(static_cast<std::uint32_t>(x) + 16u));
    out += "\" y=\"";
    kit::put_int(out, static_cast<std::int32_t>(static_cast<std::uint32_t>(y) + 10u));
    out += "\" font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#374151\"";
    if (ground != nullptr) kit::put_text_halo(out, *ground);
    out += '>';
    kit::escape_xml(out, name);
    if (cut) out += "&#8230;";
    out += "</text>";
}

void legend_item(std::string& out, std::int32_t series_index, std::string_view label, std::uint32_t color,
                 std::int32_t x, std::int32_t y, std::size_t max_label_bytes, const std::uint32_t* ground) {
    if (label.empty()) return;
    // The same cut piece serves as aria-label and as visible text, so the two agree.
    const std::string_view shown = kit::utf8_cut(label, max_label_bytes);
    // A negative index is written as the signed number it is.
    out += "<g data-legend=\"1\" tabindex=\"0\" role=\"button\" aria-label=\"";
    kit::escape_xml(out, shown);
    out += "\" data-series=\"";
    kit::put_int(out, series_index);
    out += "\">";
    put_swatch(out, x, y, color);
    put_name(out, x, y, shown, false, ground);
    out += "</g>";
}

}  // namespace

void svg_legend_item(std::string& out, std::int32_t series_index, std::string_view label, std::uint32_t color,
                     std::int32_t x, std::int32_t y, std::size_t max_label_bytes) {
    legend_item(out, series_index, label, color, x, y, max_label_bytes, nullptr);
}

void svg_legend_item_on(std::string& out, std::int32_t series_index, std::string_view label, std::uint32_t color,
                        std::int32_t x, std::int32_t y, std::size_t max_label_bytes, std::uint32_t ground) {
    legend_item(out, series_index, label, color, x, y, max_label_bytes, &ground);
}

LegendGrid legend_grid(std::size_t count, double top, double bottom, double left, double right, double pitch,
                       double least_pitch) {
    LegendGrid g;
    // At least 1 even for no entries, since LegendGrid::x and y divide by `rows`.
    g.rows = std::max<std::size_t>(count, 1);
    g.pitch = pitch;
    g.column_width = std::max(right - left, 0.0);
    const double room = bottom - top;
    if (count <= 1 || static_cast<double>(count) * pitch <= room) return g;
    g.wrapped = true;
    // The argument order matters: when the room is not a number, the comparison inside std::max is
    // false and the first argument, least_pitch, is kept.
    g.pitch = std::max(least_pitch, room / static_cast<double>(count));
    // Between one row and one row for each entry, whatever the room (none,
    // past any count, or not a number on a picture of no size).
    const double fit = std::floor(room / g.pitch);
    // Comparing before the cast keeps the conversion in range; a NaN or negative fit takes the
    // final 1.
    g.rows = fit >= 1 ? (fit < static_cast<double>(count) ? static_cast<std::size_t>(fit) : count) : 1;
    // Rounded up. Ten entries in 100 px with a least pitch of 14 give a fit of 7 and so 2 columns;
    // the next step lowers rows from 7 to 5, and the columns hold 5 and 5 rather than 7 and 3.
    g.columns = (count + g.rows - 1) / g.rows;
    // The rows a column then needs, so that the columns come out even.
    g.rows = (count + g.columns - 1) / g.columns;
    g.column_width = std::max(right - left, 0.0) / static_cast<double>(g.columns);
    return g;
}

// Tries up to three layouts, each overwriting the positions of the one before. The first measures
// `name` while the later ones cut from `whole`, so the caller fills in both.
RowKey row_key(std::vector<RowKeyEntry> entries, const RowKeyRoom& r) {
    RowKey k{std::move(entries), 1};
    const auto room = [&](std::string_view name) { return r.fixed + r.per_byte * static_cast<double>(name.size()); };
    double x = r.left;
    for (RowKeyEntry& e : k.at) {
        e.x = x;
        x += room(e.name) + r.gap;
    }
    if (k.at.empty() || k.at.back().x + room(k.at.back().name) <= r.right) return k;
    // Names cut to `fit` bytes, the last of them given to the ellipsis.
    const auto cut_to = [](RowKeyEntry& e, std::size_t fit) {
        // `fit` must be at least 1, or fit - 1 would wrap round. With a fit of 8, a name of 8
        // bytes stays whole and one of 10 keeps at most 7. Cutting from `whole` lets the grid
        // start afresh after the rows have cut.
        e.name = kit::utf8_cut(e.whole, e.whole.size() > fit ? fit - 1 : fit);
    };
    const double row_bytes = std::floor((r.right - r.left - r.fixed) / r.per_byte);
    x = r.left;
    for (RowKeyEntry& e : k.at) {
        cut_to(e, row_bytes >= 2 ? static_cast<std::size_t>(row_bytes) : 1);
        // The test on x keeps the first entry of a row in place even when it is too wide, so no
        // row is left empty.
        if (x > r.left && x + room(e.name) > r.right) {
            ++k.rows;
            x = r.left;
        }
        e.x = x;
        e.row = k.rows - 1;
        x += room(e.name) + r.gap;
    }
    if (k.rows <= std::max<std::size_t>(r.rows_most, 1)) return k;
    const std::size_t rows = std::max<std::size_t>(r.rows_most, 1);
    // Five entries in at most 4 rows need 2 columns, which fill only 3 rows, so the row count is
    // worked out again at the end.
    const std::size_t columns = (k.at.size() + rows - 1) / rows;
    const double cell = (r.right - r.left) / static_cast<double>(columns);
    const double cell_bytes = std::floor((cell - r.fixed - r.gap) / r.per_byte);
    for (std::size_t i = 0; i < k.at.size(); ++i) {
        cut_to(k.at[i], cell_bytes >= 2 ? static_cast<std::size_t>(cell_bytes) : 1);
        k.at[i].x = r.left + cell * static_cast<double>(i % columns);
        k.at[i].row = i / columns;
    }
    k.rows = (k.at.size() + columns - 1) / columns;
    return k;
}

void put_shortened_name(std::string& out, std::string_view shown, std::string_view whole) {
    kit::escape_xml(out, shown);
    if (shown.size() < whole.size()) {
        out += "&#8230;<title>";
        kit::escape_xml(out, whole);
        out += "</title>";
    }
}

void put_name_within(std::string& out, std::string_view name, double room, double font_px) {
    if (!name_overruns(name, room, font_px)) {
        kit::escape_xml(out, name);
        return;
    }
    put_shortened_name(out, fit_legend_name(name, name.size(), room, font_px).name, name);
}

std::int32_t legend_px(double v) { return kit::sat_i32(std::floor(v)); }

FittedName fit_legend_name(std::string_view label, std::size_t max_bytes, double room, double font_px) {
    FittedName f{kit::utf8_cut(label, max_bytes), false};
    f.cut = f.name.size() < label.size() || name_overruns(f.name, room, font_px);
    // The ellipsis is reckoned as one font_px wide: in 60 px at size 10, a cut name must come down
    // to 50. The name may end empty with `cut` still set.
    while (f.cut && !f.name.empty() && name_width_bound(f.name, font_px) + font_px > room)
        f.name = kit::utf8_cut(f.name, f.name.size() - 1);
    return f;
}

void svg_legend_cell(std::string& out, const LegendGrid& grid, const LegendRoom& room, std::size_t i,
                     std::string_view label, std::uint32_t color) {
    constexpr double FONT_PX = 10;
    // The swatch and its gap before the name, and a gap before the next column.
    const double text_room = grid.column_width - 16 - 4;
    const FittedName shown = fit_legend_name(label, room.label_bytes, text_room, FONT_PX);
    const std::int32_t x = legend_px(grid.x(i, room.left));
    const std::int32_t y = legend_px(grid.y(i, room.top));
    open_entry(out, label, i);
    out += "<title>";
    kit::escape_xml(out, label);
    out += "</title>";
    put_swatch(out, x, y, color);
    // A column 60 px wide leaves 40 for text. Below 10 px only the swatch is drawn, while the
    // title and aria-label still carry the whole name. An empty label keeps its swatch here,
    // unlike in legend_item.
    if (!label.empty() && text_room >= FONT_PX) put_name(out, x, y, shown.name, shown.cut);
    out += "</g>";
}

}  // namespace tarn::common
