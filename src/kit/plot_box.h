// The plot box of a picture: the rectangle its builder drew the data in,
// written on the picture's root as `data-tw="left,top,width,height"` for the
// page scripts and the chart methods to map values into after the picture is
// built. One writer for every builder and one rule for every reader; the
// page scripts' reader (the picture kit's twPlotBox) follows the same rule,
// and one table of cases (tests/data/plot_boxes.tsv) holds both to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarn::kit {

struct PlotBox {
    double left, top, width, height;
};

// ` data-tw="{left},{top},{width},{height}"`: whole numbers, no spaces, the
// blank before the name included.
void put_plot_box(std::string& out, std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height);

// The plot box an attribute's value states. Its first four comma-separated
// pieces, each a plain decimal number (blanks around it allowed, no words
// such as "NaN" or "inf", nothing else in the piece) that is finite, are the
// left, top, width and height; pieces after the fourth are not read. Left and
// top may be any number, 0 and below included. A value with fewer than four
// pieces, a piece that is empty or no number, or a width or height that is
// not above 0 states no box: nothing can be mapped into it.
std::optional<PlotBox> read_plot_box(std::string_view value);

// What a builder drew, written beside the plot box as
// ` data-tw-layout="{word}"` for the layout methods to act by instead of
// judging the drawn shapes: "bars v {n}" for n series of standing bars,
// "bars h {n}" for lying ones, "lines" for lines and their points (and the
// area under a line), "points" for points alone (a scatter, bubbles), "plot"
// for other marks in a plot box (stacked areas, tiles, cells, hexagons),
// "cells" for marks in a grid of row and column categories, coloured or sized
// by their values, with no plot box (a heatmap's cells: a cell is no bar,
// whatever numbers a colour bar beside it reads), "canvas" for marks drawn
// into a canvas under the picture, and "none" for a picture without a plot
// box.
inline constexpr std::string_view LAYOUT_LINES = "lines";
inline constexpr std::string_view LAYOUT_POINTS = "points";
inline constexpr std::string_view LAYOUT_PLOT = "plot";
inline constexpr std::string_view LAYOUT_CELLS = "cells";
inline constexpr std::string_view LAYOUT_CANVAS = "canvas";
inline constexpr std::string_view LAYOUT_NONE = "none";
// A picture without a plot box whose bars lie along rows (a waterfall laid
// down): scripts that write at a bar's end read which end by it, as floating
// rows share no left edge to tell it by.
inline constexpr std::string_view LAYOUT_NONE_LYING = "none h";
void put_layout(std::string& out, std::string_view word);
// "bars v {series}" or "bars h {series}".
std::string bars_layout(bool horizontal, std::size_t series);

// What a bar is, by kind: the rule every page script reads the bars by (the
// picture kit's twBarRule, html/scripts/kit/box.js, gives the same
// selectors under the same words) and the C++ readers of a page decide by.
// One table of cases (tests/data/bars_rule.tsv) holds both to it.
//   Bar        a rectangle of one data point carrying its value, in `data-v`
//              (bars, stacks) or `data-y` (waterfall steps, bullets, a Gantt
//              chart's tasks, icicle blocks, correlation cells)
//   Value      a bar whose length is its value (`data-v`)
//   Histogram  a histogram's bar, its count in `data-kv-Count`
//   Mark       any rectangle of one data point (`data-idx`), whatever it
//              carries (a box plot's boxes too)
enum class BarKind { Bar, Value, Histogram, Mark };
// The kind's selector, as the page scripts query it.
std::string_view bar_rule(BarKind kind);
// The kind's word for twBarRule ("bar", "value", "histogram", "mark").
std::string_view bar_kind_word(BarKind kind);
// Whether an element named `tag` whose attributes `has` answers for (by
// their lower-case names, as HTML reads them) is of `kind`, by the kind's
// selector.
bool is_bar(BarKind kind, std::string_view tag, const std::function<bool(std::string_view)>& has);

}  // namespace tarn::kit
