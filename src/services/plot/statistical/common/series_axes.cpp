/*
 * Builds the outer parts of a bar chart page in steps that share one Frame. The plot rectangle is
 * settled when the page is opened, and the later steps read it back from the frame to place the
 * value levels and the axis titles. Markup is appended to the frame's page, so the order of calls
 * is the order of drawing.
 */
#include "services/plot/statistical/common/series_axes.h"

#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "services/plot/statistical/common/bar_range.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_ticks.h"

namespace tarn::common {

Frame open_plot(std::string_view title, std::int32_t width, std::int32_t height, std::int32_t left, std::int32_t top,
                std::int64_t plot_width, std::int64_t plot_height, std::size_t reserve,
                std::span<const std::string_view> series_bars, bool horizontal, std::size_t drawn_series) {
    const std::int32_t pw = kit::clamp_i32(plot_width);
    const std::int32_t ph = kit::clamp_i32(plot_height);
    Frame f = Frame::begin(title, width, height, left, top, pw, ph, reserve);
    // Named series take precedence over `drawn_series`: with three names the count is 3 even when
    // `drawn_series` was left at 1.
    const std::string layout = kit::bars_layout(horizontal, series_bars.empty() ? drawn_series : series_bars.size());
    svg_open_rescalable(f.page, width, height, left, top, pw, ph, layout, series_bars);
    svg_title(f.page, title, kit::clamp_i32(std::int64_t{left} + pw / 2), 26);
    return f;
}

void value_levels(Frame& f, int steps, double lo, double span, bool visible) {
    const std::int32_t right = kit::clamp_i32(std::int64_t{f.left} + f.plot_width);
    const std::int32_t tick_x = kit::clamp_i32(std::int64_t{f.left} - 4);
    // The number form is chosen once from both ends of the range, so the labels of one axis share
    // it.
    const kit::TickForm form = y_tick_form(lo, lo + span, steps);
    for (int j = 0; j <= steps; ++j) {
        const double t = static_cast<double>(j) / steps;
        // The offset becomes a whole number before `top` is added: with top 40, height 200 and 4
        // steps, j = 1 gives 40 + 150 = 190 and a label baseline at 194.
        const std::int64_t y = std::int64_t{f.top} + kit::sat_i32(f.plot_height * (1.0 - t));
        if (j > 0) svg_hgrid_vis(f.page, f.left, right, kit::clamp_i32(y), visible);
        svg_tick_y(f.page, tick_x, kit::clamp_i32(y + 4), axis_value(lo, span, t), form);
    }
}

void axes_block(Frame& f, std::string_view x_label, std::string_view y_label) {
    svg_axis_lines(f.page, f.left, f.top, f.plot_width, f.plot_height);
    svg_x_label(f.page, x_label, kit::clamp_i32(std::int64_t{f.left} + f.plot_width / 2),
                kit::clamp_i32(std::int64_t{f.height} - 4));
    svg_y_label(f.page, y_label, 14, f.top, f.plot_height);
}

}  // namespace tarn::common
