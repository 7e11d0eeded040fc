// What the box-plot renderers share: the value axis padded around the boxes'
// statistics, the mapping of values to pixel rows, the opening and closing of
// a page, the summarised categories of a request, and the vertical box glyph
// with its outlier circles.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "services/plot/statistical/box/box_stats.h"
#include "services/plot/statistical/box/category_groups.h"
#include "services/plot/statistical/boxplot/spec.h"
#include "services/plot/statistical/common/frame.h"

namespace tarn::boxplot {

// Value axis of a box-plot page: the range of every whisker end and outlier
// (NaN never counts; no finite range gives 0 to 1), padded on both sides by
// 0.06 times the range, at least by 0.06.
struct ValueAxis {
    double y_min = 0.0;
    double y_max = 1.0;
    double span = 1.0;  // y_max - y_min
};
ValueAxis value_axis(std::span<const box::BoxStats> stats);

// Pixel row of a value on a vertical axis: the plot bottom less
// trunc(((v - y_min) / span) * plot height), saturated to 32 bits, NaN on the
// plot bottom. Larger values are drawn higher.
std::int32_t row_of(const common::Frame& f, double y_min, double span, double v);

// A page with its id taken, the shell head written and the geometry set; the
// text reserved for `categories` categories. The picture is not opened yet.
common::Frame open_page(const BoxplotSpec& spec, std::size_t categories, std::int32_t left, std::int32_t top,
                        std::int32_t plot_width, std::int32_t plot_height);

// Closes the picture and the page, with the request's own hover slots.
std::string close_page(common::Frame&& f, const BoxplotSpec& spec);

// The request's labelled values as categories with their statistics, in the
// requested order.
box::SummarisedCategories summarise(const BoxplotSpec& spec);

// A grey whisker or cap line from (x1, y1) to (x2, y2).
void grey_line(std::string& page, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

// One vertical box: whiskers, caps, the box (a notched polygon when asked and
// n >= 2, a rectangle otherwise) carrying the hover attributes, and the
// median line. The caller opens and closes the group around it.
struct BoxGlyph {
    std::int32_t center_x = 0;
    std::int32_t half_width = 0;
    std::uint32_t colour = 0;
    bool notch = false;
    double fill_opacity = 0.28;
    double stroke_width = 1.6;
    double y_min = 0.0;
    double span = 1.0;
};
void draw_box_vertical(common::Frame& f, const BoxGlyph& g, const box::BoxStats& stats, std::string_view name,
                       std::int32_t idx);

// One circle per value on the centre line, in the order given.
void draw_outliers_vertical(common::Frame& f, std::int32_t center_x, std::span<const double> outliers,
                            std::uint32_t colour, double radius, double y_min, double span);

}  // namespace tarn::boxplot
