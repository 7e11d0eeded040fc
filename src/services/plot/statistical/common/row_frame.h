// The row frame of the charts that draw labelled rows along one numeric x
// axis (task bars, dumbbells, event rows): the page shell head, the picture
// with its plot rectangle, the title, seven evenly spaced x ticks over the
// exact range with optional vertical grid lines, the two axis lines, the axis
// titles and the row labels left of the plot. The page ends with
// `common::finalize` (finalize.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "services/plot/statistical/common/frame.h"

#include "kit/plot_box.h"
namespace tarn::common {

struct RowFrameInput {
    std::string_view title;
    std::string_view x_label;
    std::string_view y_label;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t left = 0;   // plot left edge; the plot is `width - left - right` wide
    std::int32_t right = 20;  // room right of the plot (a key's column)
    double lo = 0;          // the x range, neither widened nor rounded
    double hi = 1;
    bool gridlines = false;   // grid lines shown (they are written hidden otherwise)
    std::size_t reserve = 0;  // bytes reserved for the page (a hint)
    std::string_view layout;  // what the rows draw (a word of kit/plot_box.h)
};

// Plot rectangle: top 38, 20 pixels right and 52 below, sizes computed in 64
// bits and held to the 32-bit range (nothing else is clamped: a small picture
// gives a negative plot width or height).
inline constexpr std::int32_t ROW_FRAME_TOP = 38;

// The input of a render input `spec` with a title, axis titles, a size and a
// grid flag, the plot starting at `left`, over the range lo..hi, drawing what
// `layout` says.
template <typename Spec>
RowFrameInput row_frame_input(const Spec& spec, std::int32_t left, double lo, double hi, std::size_t reserve,
                              std::string_view layout) {
    RowFrameInput in;
    in.title = spec.title;
    in.x_label = spec.x_label;
    in.y_label = spec.y_label;
    in.width = spec.width;
    in.height = spec.height;
    in.left = left;
    in.lo = lo;
    in.hi = hi;
    in.gridlines = spec.gridlines;
    in.reserve = reserve;
    in.layout = layout;
    return in;
}

// Takes the next page id and draws the frame.
Frame open_row_frame(const RowFrameInput& input);

// One row label ending 6 pixels left of the plot, its baseline 3 below `y`
// (an integer, or a real written with two decimals); the label is cut to 18
// bytes on a character boundary and escaped.
void row_label(Frame& frame, std::string_view label, std::int32_t y);
void row_label(Frame& frame, std::string_view label, double y);
// The same label ending at `x` (a mark reaching into the column of names).
void row_label_ending(Frame& frame, std::string_view label, std::int32_t x, std::int32_t y);

// Asks the page to fit the names of `count` rows `pitch` apart down the plot
// (thinned, shortened, the whole name kept in the tooltip) when they may run
// into each other; rows that fit are left as they are.
void fit_row_labels(Frame& frame, std::size_t count, double pitch);

}  // namespace tarn::common
