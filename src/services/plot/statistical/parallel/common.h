// The frame every parallel-coordinates picture shares (value ranges, plot
// geometry, the opening of the SVG, the axes, the page end) and the three mark
// writers that draw one row onto it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/parallel/spec.h"

namespace tarn::parallel::common {

// The geometry of one picture. Rows 0 .. n_rows-1 are drawn; the plot spans x
// from margin_left to margin_left + plot_w and y from margin_top to
// margin_top + plot_h (32-bit sizes, wrapping, no lower bound).
struct Prepared {
    std::vector<double> mins;  // per axis: smallest value over the drawn rows (+inf when none)
    std::vector<double> maxs;  // per axis: largest, min + 1 where the range is narrower than 1e-9
    std::size_t n_axes = 0;
    std::size_t n_rows = 0;
    std::int32_t margin_left = 50;
    std::int32_t margin_right = 150;
    std::int32_t margin_top = 44;
    std::int32_t margin_bottom = 44;
    std::int32_t plot_w = 0;
    std::int32_t plot_h = 0;
    // Whether the axes' names, centred under them, may run into each other or
    // past the picture's sides: then the page fits them (`tw-nm`).
    bool fit_names = false;
    // Whether the range labels above and below the axes may run into each
    // other (many axes close together): then the page thins each row of
    // them as it fits names (`tw-rg0` below, `tw-rg1` above).
    bool fit_ranges = false;

    // Exact position of axis k (marks are drawn there).
    double x(std::size_t k) const;
    // Position of value v on axis k: the minimum at the bottom, the maximum
    // at the top, nothing clamped.
    double y(std::size_t k, double v) const;
    // Axis position on whole pixels (axis lines and names).
    std::int32_t axis_x(std::size_t k) const;
    // The bottom edge of the plot.
    std::int32_t bottom() const;
};

// Nothing when the record has fewer than two axes or no row to draw (the
// smaller of the name and row counts is 0).
std::optional<Prepared> prepare(const ParallelSpec& spec);

// The SVG text begun: root, background, title centred at width / 2, y 26. The
// counts size the reservation; `card` names the colour of a card the variant
// paints behind the whole picture: it is painted under the title, which is
// inked for it.
std::string open(const ParallelSpec& spec, std::size_t n_axes, std::size_t n_rows, std::string_view card = {});

// How one axis is drawn: its line, its name below it and, when `ranges`, the
// axis minimum below the name and the maximum above the axis.
struct AxisStyle {
    std::string_view line_colour;  // "#6b7280"
    std::string_view line_width;   // "1"
    std::string_view name_fill;
    std::string_view range_fill;
    bool ranges;
};
inline constexpr AxisStyle FRAME_AXIS{"#6b7280", "1", "#475569", "#64748b", true};

// Axis k at its whole-pixel position in the style.
void write_axis(std::string& svg, const Prepared& p, std::size_t k, std::string_view name, const AxisStyle& style);

// Axis lines, names, range labels and five tick marks per axis.
void axes_grid(std::string& svg, std::span<const std::string> names, const Prepared& p);

// "</svg>", and the page around it with the record's title and its hover
// slots as the page's hover data.
// With `fit_names`, the page fits the axes' names (`Prepared::fit_names`),
// with `fit_ranges` the two rows of range labels (`Prepared::fit_ranges`).
std::string finalize(std::string svg, const ParallelSpec& spec, bool fit_names = false, bool fit_ranges = false);

// One row as a polyline through its axis points (always written, also without
// values).
void write_polyline(std::string& svg, const Prepared& p, std::span<const double> values, std::uint32_t colour,
                    std::int32_t index, double width, double opacity, std::string_view label);

// One row as a smooth curve through its axis points (nothing below two
// points); `colour_hex` holds the six hexadecimal digits.
void write_curve(std::string& svg, const Prepared& p, std::span<const double> values, std::string_view colour_hex,
                 std::int32_t index, double width, double opacity, std::string_view label);

// One circle per axis point; dot k of row r carries data-idx r * n_axes + k.
void write_dots(std::string& svg, const Prepared& p, std::span<const double> values, std::uint32_t colour,
                std::int32_t row, double radius, double opacity);

// A legend of plain colour bars and names at the right (no legend
// attributes): bar k at (width - 136, margin_top + 4 + 20k), its name at
// (width - 120, bar y + text_dy), one entry per series name. Entries more
// than the picture's height holds stand in `legend_grid` columns; a name
// longer than its room is shortened to it, the whole name in its tooltip.
struct BarLegend {
    std::string_view bar;  // attributes after fill, e.g. "width=\"12\" height=\"3\" rx=\"1\""
    std::string_view bar_tail;  // written after the fill colour ("" or " fill-opacity=\"0.9\"")
    std::int32_t text_dy;
    std::string_view text_fill;
};
void write_bar_legend(std::string& svg, const ParallelSpec& spec, const Prepared& p, const BarLegend& legend);

// Colour of row (or legend entry) i.
std::uint32_t colour(const ParallelSpec& spec, std::size_t i);

// A dot at (cx, cy) of radius `r` and, beside it, `name` turned `angle`
// degrees about its start (x, y), in the furniture's grey; the dot's position
// as written text, the start in the numbers of `turn`, the dot's colour as six
// hexadecimal digits.
struct SlantedName {
    double angle;                // -32
    tarn::common::TurnForm turn;
    std::string_view font_size;  // "9"
    std::string_view r;          // "3.5"
    // The names rise across a row of dots: a name shorter than two ems
    // stands mostly on the row, which would darken what it is read on, so it
    // takes a halo of the card that stops the row short of its letters.
    bool across_row = false;
};
// With `fitted`, the name carries `tw-sn`, for the page to fit.
void write_slanted_name(std::string& svg, const SlantedName& style, std::string_view cx, std::string_view cy,
                        double x, double y, std::string_view colour_hex, std::string_view name, bool fitted = false);

// Whether names of `font_px` slanting up `angle` degrees (negative: up to
// the right) from starts `xs` on one line at height `y` may run past a
// picture `width` wide or into each other (starts nearer than a line's
// height across the slant).
bool slanted_names_crowd(std::span<const std::string> names, std::span<const double> xs, double y, double angle,
                         double font_px, double width);

// The rows of names the page fits: `.tw-nm` (names under or over columns)
// where `names`, `.tw-sn` (slanted names) where `slanted`.
std::string_view fitted_rows(bool names, bool slanted);

// The opening the arc and ribbon pictures write themselves: `bytes_each` per
// axis and row reserved, root, background and title at (width / 2, 26).
std::string open_reserved(const ParallelSpec& spec, const Prepared& p, std::uint64_t bytes_each);

// One horizontal gradient per drawn row over the plot width, id `{prefix}{r}`,
// with the stops (offset, opacity) in the row's colour.
struct Stop {
    std::string_view offset;
    std::string_view opacity;
};
void write_row_gradients(std::string& svg, const ParallelSpec& spec, const Prepared& p, std::string_view prefix,
                         std::span<const Stop> stops);

// The six lower-case hexadecimal digits of a colour (no "#").
std::string hex6(std::uint32_t colour);

// "x,y" in the two-decimal form.
void put_point(std::string& out, double x, double y);

// An axis range label: one decimal, "inf" and "-inf" for an axis without values.
void put_range_label(std::string& out, double v);

}  // namespace tarn::parallel::common
