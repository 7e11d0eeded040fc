// What the bubble renderers share: the bubble layout (drawable points,
// padded ranges, size range and draw order) and the x/y frame of the
// renderers that draw on axes (basic, categorical, labeled, outlined,
// negative, deluxe, plasma): shell head, root picture, title, grid, ticks,
// axis lines and titles, and the page closing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/bubble/spec.h"
#include "services/plot/statistical/common/frame.h"

namespace tarn::bubble {

struct BubbleLayout {
    std::vector<std::size_t> order;  // point indices in drawing order
    std::size_t n = 0;               // drawable points: the shortest of x, y and sizes
    double x_lo = 0.0;
    double x_hi = 0.0;
    double y_lo = 0.0;
    double y_hi = 0.0;
    double x_span = 0.0;
    double y_span = 0.0;
    double size_min = 0.0;  // smallest and largest absolute size of the n points
    double size_max = 0.0;
};

// The layout of the first n points of the request's bubbles, or nothing when n is 0. The
// ranges are padded by 8% of their extent (at least 1e-9) on each side; NaN
// values take no part in the extremes. The draw order is stable by absolute
// size, largest first, unless `sort_order` is exactly "asc" or "ascending";
// a NaN size comes last either way.
std::optional<BubbleLayout> compute_layout(const BubbleSpec& spec);

// Radius of a bubble: linear in its absolute size, `min_size` for the
// layout's smallest and `max_size` for its largest (inverted when max_size is
// below min_size; nothing is clamped).
double bubble_radius(double size, const BubbleLayout& layout, double min_size, double max_size);

// The colour a renderer draws in when the request gives none: `color_hex`,
// or #636efa when it is 0.
std::uint32_t single_colour(const BubbleSpec& spec);

// Bytes reserved for a page of n bubbles on axes.
std::size_t axis_page_bytes(std::size_t n);

inline constexpr std::int32_t PLOT_LEFT = 56;
inline constexpr std::int32_t PLOT_TOP = 38;

// A page on x/y axes under construction: the frame and the scales of the
// plot rectangle.
struct AxisPlot {
    common::Frame frame;
    double x_lo = 0.0;
    double y_lo = 0.0;
    double x_span = 0.0;
    double y_span = 0.0;

    // Pixel position of a value: the plot's share of it truncated toward
    // zero (saturating, NaN 0), added to the plot's left edge, or taken from
    // its bottom edge.
    std::int32_t cx(double x) const;
    std::int32_t cy(double y) const;
};

// Plot width `width` − `right_margin` (76, or 196 with a legend column),
// saturated at the 32-bit limits; the plot height is `height` − 90.
std::int32_t plot_width(const BubbleSpec& spec, std::int32_t right_margin);

// Takes the page id, reserves the page, writes the shell head, the root
// picture with its plot rectangle and the title.
AxisPlot open_axis_plot(const BubbleSpec& spec, const BubbleLayout& layout, std::int32_t plot_width);

// Seven x ticks with six vertical grid lines, six y ticks with five
// horizontal ones (written hidden when the grid is off), the axis lines and
// the two axis titles.
void draw_axes(AxisPlot& plot, const BubbleSpec& spec, const BubbleLayout& layout);

// The opening tag of the group that is point i's mark on the theme pages:
// data-idx, data-y in two decimals and, when the point has one, its escaped
// label as data-lbl.
void open_point_group(std::string& out, const BubbleSpec& spec, std::size_t i);

// The opening of point i's circle on the basic and outlined pages: data-idx,
// data-y and data-lbl as on a group, then the centre and the radius; the
// caller adds the paint and closes the element.
void open_point_circle(std::string& out, const AxisPlot& plot, const BubbleSpec& spec, const BubbleLayout& layout,
                       std::size_t i);

// Closes the picture and the page with the request's tooltip records ("[]"
// when there are none).
std::string close_axis_plot(AxisPlot&& plot, const std::vector<hover::HoverSlot>& hover);

}  // namespace tarn::bubble
