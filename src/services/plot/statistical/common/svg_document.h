// The opening of a chart picture and its text furniture: the root svg element
// with its background rectangle, the chart title and the two axis titles.
// Page scripts, post-passes and chart methods find these by their classes
// (tw-bg, tw-ttl, tw-xl, tw-yl) and by the root's data-tw, so the bytes are fixed.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "kit/plot_box.h"
#include "services/plot/statistical/common/name_fit.h"

namespace tarn::common {

// Root element and background rectangle; the root stays open for the caller.
// It says it has no plot box (`data-tw-layout="none"`, kit/plot_box.h).
// A picture that draws lines without a plot box (parallel coordinates) says so
// instead (`layout`).
void svg_open(std::string& out, std::int32_t width, std::int32_t height, std::string_view layout = kit::LAYOUT_NONE);

// The same root for a drawing laid out at `view_width` by `view_height`
// (larger than the picture, in proportion to it) and shown whole, scaled down
// to the picture's size.
void svg_open_scaled(std::string& out, std::int32_t width, std::int32_t height, double view_width,
                     double view_height);

// The same root and background without a viewBox: the picture keeps its pixel
// size wherever it is shown, and marks past its edges are cut off, not scaled
// in (the wheel pictures). No plot box either.
void svg_open_fixed(std::string& out, std::int32_t width, std::int32_t height);

// The same root element with the plot rectangle in data-tw, so scripts can map
// values into the plot after the picture is built (kit::put_plot_box). `layout`
// says what kind of layout the builder drew in it (`data-tw-layout`, one of
// the kit's words: "bars v 1" for one series of standing bars, "bars h 2" for
// two series of lying ones, "lines" for lines and their points, "points",
// "plot"), which the layout methods read instead of judging the drawn shapes.
// A page of several series names them, in order,
// where `series` is given (`data-tw-series`, a JSON array of the names; the
// marks of series k carry data-series="k"), so that a legend built in the
// page names the series rather than the marks.
void svg_open_rescalable(std::string& out, std::int32_t width, std::int32_t height, std::int32_t left, std::int32_t top,
                         std::int32_t plot_width, std::int32_t plot_height, std::string_view layout,
                         std::span<const std::string_view> series = {});

// The title child ("Chart" when empty) and, for a non-empty title, the visible
// title centred on (x, y). A builder that paints its own card behind the title
// names the card's colour: the title is then inked for that card (the colour
// kit's rule) in a style of its own, which the page's background text colours
// leave alone, since they would ink it for the page around the card; a later
// title colour still wins.
void svg_title(std::string& out, std::string_view title, std::int32_t x, std::int32_t y, std::string_view card = {});

// Where a title written by `svg_title` centred near `x` stands in a picture
// `width` wide: at `x`, or moved just far enough that the title stays inside
// the picture (at the picture's middle when it is wider than the picture).
std::int32_t title_centre(std::string_view title, std::int32_t x, std::int32_t width);

// The visible title alone, centred on (x, y), with the title class but no title
// child, as the hierarchy, slope and heatmap pictures carry it; nothing for an
// empty title.
void svg_heading(std::string& out, std::string_view title, std::int32_t x, std::int32_t y);

// The box the heading `svg_heading` writes for `title` at (x, y) may take at
// most (name_fit's bound at the heading's size).
NameBox heading_box(std::string_view title, std::int32_t x, std::int32_t y);

// The root of a picture laid over a canvas page, `<svg id="{id_prefix}{id}"
// ...>` with its background rectangle (the page's background colour and its
// text colours find the picture by it), and for a non-empty title the
// visible title centred at the top; the root stays open for the caller. It
// says its marks are drawn into the canvas (`data-tw-layout="canvas"`).
void svg_canvas_open(std::string& out, std::string_view id_prefix, std::uint64_t id, std::int32_t width,
                     std::int32_t height, std::string_view title);

// X-axis title centred on (x, y); nothing for an empty label.
void svg_x_label(std::string& out, std::string_view label, std::int32_t x, std::int32_t y);

// Y-axis title turned a quarter turn anticlockwise, centred along the plot
// height; nothing for an empty label.
void svg_y_label(std::string& out, std::string_view label, std::int32_t x, std::int32_t top, std::int32_t height);

}  // namespace tarn::common
