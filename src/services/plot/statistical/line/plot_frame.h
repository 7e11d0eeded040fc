// The plot frame shared by the line variants drawn inline (spline, filled,
// dashed, connected scatter, gapped): the page shell, the picture with its
// plot rectangle, the value range and scales, the y grid and tick labels, the
// axis lines and titles, and after the marks the x tick labels, the legend
// and the page closing. Each variant adds only its marks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/line/spec.h"

namespace tarn::line {

struct PlotFrame {
    common::Frame frame;
    std::size_t n = 0;   // points per line
    double ymin = 0.0;   // bottom of the value axis
    double range = 1.0;  // height of the value axis, at least 1e-12
    double dx = 0.0;     // pixels between neighbouring points
    bool series_mode = false;

    // Pixel position of point i and of value v: truncated, saturated to 32
    // bits (NaN 0) and added to the plot corner with 32-bit wrapping.
    std::int32_t x(std::size_t i) const;
    std::int32_t y(double v) const;
};

// ` data-series="i"` on a mark of line i in series mode, where the picture
// names its series (nothing otherwise): the line, its markers and its fill
// are hidden and shown together by a legend.
void put_series(std::string& page, const PlotFrame& plot, std::size_t i);

// Series mode: the request gave at least one series (the spline never draws
// in series mode).
bool in_series_mode(const LineSpec& spec);

// The number of points of every line: the x labels in series mode, else the
// smaller of the numbers of labels and values.
std::size_t point_count(const LineSpec& spec, bool series_mode);

// The values of each line, in drawing order: every series in series mode, else
// the single series `values`.
std::vector<std::span<const double>> drawn_lines(const LineSpec& spec, bool series_mode);

// Line i's colour: the palette's (default palette when empty) in series mode;
// otherwise `color_hex`, #636efa when it is 0.
std::uint32_t line_colour(const LineSpec& spec, bool series_mode, std::size_t i);

// Value j of a line: 0 past its end.
inline double value_at(std::span<const double> line, std::size_t j) { return j < line.size() ? line[j] : 0.0; }

// Every value of a line up to point n, ` data-pts="v0,v1,…"` (two decimals),
// for the element that draws it (in series mode each series' own): the
// page's overlays read their statistics from it and find every point, drawn
// marker or not; a series shorter than the plot carries the 0 it is drawn
// with past its end.
void put_line_values(std::string& page, std::span<const double> values, std::size_t n);

// The picture's opening with its plot rectangle (pw x ph at the frame's
// corner), the title, the y grid and ticks in sixths from ymin over range,
// the axis lines and the axis titles: what every line picture draws before
// its marks. With `series_lines`, the picture says it drew the lines of the
// request's series and names them (their marks carry put_series).
void write_axes_frame(std::string& page, const LineSpec& spec, bool series_lines, std::int32_t pw, std::int32_t ph,
                      double ymin, double range);

// Starts the page and writes the frame up to the marks. Fewer than two points:
// nothing, and no page id is taken. `point_bytes` is the page's estimate per
// drawn point, reserved once.
std::optional<PlotFrame> open_plot(const LineSpec& spec, bool series_mode, std::size_t point_bytes);

// After the marks: the x tick labels, the legend (series mode and
// `with_legend` only), the end of the picture and the page shell tail with no
// hover data.
std::string close_plot(PlotFrame&& plot, const LineSpec& spec, bool with_legend);

// The anchor attribute of an x tick label at `x` in a picture `width` wide,
// written after an attribute value (`" text-anchor="…`): a label centred on
// its point, but one whose point stands on the picture's right edge (the
// last point of a plot that runs to the edge) ends there, inside the picture.
std::string_view x_label_anchor(double x, std::int32_t width);

}  // namespace tarn::line
