// The parts of a ridgeline picture every variant shares, written onto one
// growing SVG text: the frame (x axis, grid, tick labels), a ridge's area and
// outline, its baseline and label, the legend and axis titles, and the page
// shell around the finished picture. They only write text and keep no state.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "services/plot/statistical/ridgeline/common.h"

namespace tarn::ridgeline::common {

// A pixel point (x, y).
using Point = std::pair<double, double>;

// Root svg (no plot rectangle in data-tw) and background, title, the x axis at
// axis_y, and seven vertical grid lines (hidden unless `grid`) with tick
// labels from x_lo to x_lo + x_span.
void open_svg(std::string& svg, const RidgelineSpec& spec, const RidgeLayout& layout, double x_lo, double x_span);

// `<path d="M x0,base L x0,y0 L ... L x_last,base Z"`, left open for the
// caller's fill attributes and "/>". Needs at least one point.
void area_path(std::string& svg, std::span<const Point> points, double base);

// The outline; `colour` is six hexadecimal digits without "#".
void polyline(std::string& svg, std::span<const Point> points, std::string_view colour, double width);

// The ridge's baseline from left - 4 to the plot's right edge, and its name
// (cut to 14 bytes on a character boundary) right-aligned in the left margin,
// in the middle of its row.
void ridge_label(std::string& svg, const RidgeLayout& layout, std::int32_t base, std::string_view name);

// The legend (two or more ridges, in display order), the axis titles and the
// end of the picture.
void close_svg(std::string& svg, const RidgelineSpec& spec, const Prepared& prepared);

// The axis titles and the end of the picture, without a legend.
void close_svg_without_legend(std::string& svg, const RidgelineSpec& spec, const RidgeLayout& layout);

// The page: the shell with a fresh page id around the picture, the request's
// hover slots as its hover data.
std::string finalize(std::string&& svg, const RidgelineSpec& spec);

}  // namespace tarn::ridgeline::common
