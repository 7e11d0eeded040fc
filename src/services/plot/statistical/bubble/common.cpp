/*
 * Turns the raw number lists into padded ranges and a drawing order, and maps values to pixels on
 * a page with axes. A renderer computes the layout first, opens the plot with it, draws the axes,
 * appends its marks to the frame's page text and closes the plot last. The plot carries its own
 * copy of the lower bounds and spans, so marks and ticks rest on the same ranges.
 */
#include "services/plot/statistical/bubble/common.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/worker_pool.h"
#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/statistical/common/extent.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_ticks.h"

namespace tarn::bubble {
namespace {

constexpr double PAD_SHARE = 0.08;
constexpr double SPAN_FLOOR = 1e-9;

using common::Extent;

// The pad on each side of an axis's values. Values that are all one number
// (as near as the floor) stand in the middle of the unit around them: a pad
// of the floor alone would write ticks that differ only in their twelfth
// digit, too long for the axis's margin.
double axis_pad(const Extent& e) {
    const double span = e.hi - e.lo;
    // A non-finite upper end stays in this branch too, so only a finite value is handed to the
    // helper below.
    if (span > SPAN_FLOOR || !std::isfinite(e.hi)) return std::max(span, SPAN_FLOOR) * PAD_SHARE;
    return common::equal_values_half(e.hi);
}

bool ascending(const std::string& sort_order) { return sort_order == "asc" || sort_order == "ascending"; }

}  // namespace

std::optional<BubbleLayout> compute_layout(const BubbleSpec& spec) {
    // Points beyond the shortest list are left out of the ranges as well as the drawing, so every
    // index in the order is valid for all three lists.
    const std::size_t n = std::min({spec.x.size(), spec.y.size(), spec.sizes.size()});
    if (n == 0) return std::nullopt;
    Extent ex, ey, es;
    // The sort keys: the absolute size, negated for the largest-first order,
    // so one ascending stable order serves both directions (a NaN stays NaN
    // and is ranked after every number).
    std::vector<double> keys(n);
    const bool up = ascending(spec.sort_order);
    for (std::size_t i = 0; i < n; ++i) {
        ex.add(spec.x[i]);
        ey.add(spec.y[i]);
        const double a = std::fabs(spec.sizes[i]);
        es.add(a);
        // Sizes 5, -9 and 2 give keys -5, -9 and -2, hence the order 1, 0, 2: the biggest bubble
        // is painted first and the smaller ones stay visible on top of it.
        keys[i] = up ? a : -a;
    }
    BubbleLayout l;
    l.n = n;
    // Both pads are taken from the raw extremes before any bound is set. Values from 10 to 20 get
    // a pad of 0.8 and an axis from 9.2 to 20.8.
    const double pad_x = axis_pad(ex);
    const double pad_y = axis_pad(ey);
    l.x_lo = ex.lo - pad_x;
    l.x_hi = ex.hi + pad_x;
    l.y_lo = ey.lo - pad_y;
    l.y_hi = ey.hi + pad_y;
    l.x_span = l.x_hi - l.x_lo;
    l.y_span = l.y_hi - l.y_lo;
    l.size_min = es.lo;
    l.size_max = es.hi;
    l.order = core::worker_pool::sorted_order(keys);
    return l;
}

double bubble_radius(double size, const BubbleLayout& layout, double min_size, double max_size) {
    // For sizes from 10 to 50 and radii from 4 to 40, a size of 30 is halfway and gives 22. When
    // all sizes are equal the numerator is 0 and the floor avoids 0 / 0, so each bubble gets
    // `min_size`.
    return (std::fabs(size) - layout.size_min) / std::max(layout.size_max - layout.size_min, SPAN_FLOOR) *
               (max_size - min_size) +
           min_size;
}

std::uint32_t single_colour(const BubbleSpec& spec) { return spec.color_hex != 0 ? spec.color_hex : 0x636efa; }

std::size_t axis_page_bytes(std::size_t n) { return kit::sat_add_u64(18096, kit::sat_mul_u64(320, n)); }

std::int32_t AxisPlot::cx(double x) const {
    // With the left edge at 56, a plot width of 824 and an axis from 0 to 10, x = 5 gives 412 + 56
    // = 468.
    return kit::sat_add(frame.left, kit::sat_i32(frame.plot_width * ((x - x_lo) / x_span)));
}

std::int32_t AxisPlot::cy(double y) const {
    // Pixels grow downward, so the share is taken off the bottom edge. With top 38 and height 410
    // the bottom is 448; a value a quarter of the way up has a share of 102.5, cut to 102, and
    // lands at 346.
    const double bottom = static_cast<double>(frame.top) + frame.plot_height;
    return kit::sat_i32(bottom - kit::sat_i32(frame.plot_height * ((y - y_lo) / y_span)));
}

std::int32_t plot_width(const BubbleSpec& spec, std::int32_t right_margin) {
    return kit::sat_add(spec.width, -static_cast<double>(right_margin));
}

AxisPlot open_axis_plot(const BubbleSpec& spec, const BubbleLayout& layout, std::int32_t plot_width) {
    // Of the 90 pixels, 38 lie above the plot and 52 below it, where the tick numbers (14 under
    // the axis) and the x title have to fit.
    const std::int32_t plot_height = kit::sat_add(spec.height, -90.0);
    AxisPlot p{common::Frame::begin(spec.title, spec.width, spec.height, PLOT_LEFT, PLOT_TOP, plot_width, plot_height,
                                    axis_page_bytes(layout.n)),
               layout.x_lo, layout.y_lo, layout.x_span, layout.y_span};
    common::svg_open_rescalable(p.frame.page, spec.width, spec.height, PLOT_LEFT, PLOT_TOP, plot_width, plot_height,
                                kit::LAYOUT_POINTS);
    common::svg_title(p.frame.page, spec.title, kit::sat_add(PLOT_LEFT, plot_width / 2), 26);
    return p;
}

void draw_axes(AxisPlot& plot, const BubbleSpec& spec, const BubbleLayout& layout) {
    common::Frame& f = plot.frame;
    std::string& out = f.page;
    const std::int32_t bottom = kit::sat_add(f.top, f.plot_height);
    const std::int32_t right = kit::sat_add(f.left, f.plot_width);
    const kit::TickForm x_form = common::x_tick_form(layout.x_lo, layout.x_hi, 6);
    for (int i = 0; i <= 6; ++i) {
        const double share = i / 6.0;
        const std::int32_t gx = kit::sat_add(f.left, kit::sat_i32(f.plot_width * share));
        // The line at i = 0 would fall on the axis itself, so only its tick is written.
        if (i >= 1) common::svg_vgrid_vis(out, gx, f.top, bottom, spec.gridlines);
        common::svg_tick_x(out, gx, kit::sat_add(bottom, 14), layout.x_lo + share * (layout.x_hi - layout.x_lo),
                           x_form);
    }
    const kit::TickForm y_form = common::y_tick_form(layout.y_lo, layout.y_hi, 5);
    for (int i = 0; i <= 5; ++i) {
        const double share = i / 5.0;
        // The share is turned round so that i = 0, the lowest value, sits at the bottom.
        const std::int32_t gy = kit::sat_add(f.top, kit::sat_i32(f.plot_height * (1.0 - share)));
        if (i >= 1) common::svg_hgrid_vis(out, f.left, right, gy, spec.gridlines);
        common::svg_tick_y(out, f.left - 4, kit::sat_add(gy, 4), layout.y_lo + share * (layout.y_hi - layout.y_lo),
                           y_form);
    }
    common::svg_axis_lines(out, f.left, f.top, f.plot_width, f.plot_height);
    common::svg_x_label(out, spec.x_label, kit::sat_add(f.left, f.plot_width / 2), kit::sat_add(spec.height, -4));
    common::svg_y_label(out, spec.y_label, 14, f.top, f.plot_height);
}

namespace {

void point_data(std::string& out, const BubbleSpec& spec, std::size_t i) {
    common::attr_index(out, "data-idx", i);
    common::attr_f2(out, "data-y", spec.y[i]);
    // Labels may be fewer than the points; one without a label just lacks the attribute.
    if (i < spec.labels.size()) common::attr_text(out, "data-lbl", spec.labels[i]);
}

}  // namespace

void open_point_group(std::string& out, const BubbleSpec& spec, std::size_t i) {
    out += "<g";
    point_data(out, spec, i);
    out += '>';
}

void open_point_circle(std::string& out, const AxisPlot& plot, const BubbleSpec& spec, const BubbleLayout& layout,
                       std::size_t i) {
    out += "<circle";
    point_data(out, spec, i);
    common::attr_i(out, "cx", plot.cx(spec.x[i]));
    common::attr_i(out, "cy", plot.cy(spec.y[i]));
    common::attr_f2(out, "r", bubble_radius(spec.sizes[i], layout, spec.min_size, spec.max_size));
}

// Takes the plot over and empties it: a reference a renderer holds to the page text must not be
// used after this call.
std::string close_axis_plot(AxisPlot&& plot, const std::vector<hover::HoverSlot>& hover) {
    const std::string hover_json = hover.empty() ? std::string("[]") : hover::slots_to_json(hover);
    return std::move(plot.frame).html(hover_json);
}

}  // namespace tarn::bubble
