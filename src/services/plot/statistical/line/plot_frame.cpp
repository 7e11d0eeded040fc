/*
 * Computes the scales of a line picture and writes everything around its marks. open_plot counts
 * the points, finds the value range and returns a PlotFrame whose page already holds the axes; the
 * caller appends its marks to that page, placing them with x() and y(), and close_plot consumes
 * the frame and returns the finished page. The same spec has to go through the whole sequence,
 * since close_plot indexes the label list that open_plot counted. write_axes_frame also serves a
 * caller with its own geometry, as long as its plot corner is LEFT, TOP.
 */
#include "services/plot/statistical/line/plot_frame.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_ticks.h"
#include "services/plot/statistical/common/value_floor.h"

namespace tarn::line {
namespace {

constexpr std::int32_t LEFT = 56;
constexpr std::int32_t TOP = 42;
constexpr std::int32_t LEGEND_ROOM = 160;
constexpr std::int32_t BOTTOM_ROOM = 94;
constexpr std::size_t X_LABEL_BYTES = 10;
constexpr std::size_t MOST_X_LABELS = 12;
constexpr std::uint32_t DEFAULT_COLOUR = 0x636efa;
constexpr std::size_t PAGE_BYTES = 16048;
// Beyond this the estimate is not reserved up front; the page grows as written.
constexpr std::size_t MOST_RESERVED = std::size_t{1} << 28;

struct Range {
    double ymin = 0.0;
    double range = 1.0;
};

// The value axis contains zero: vmax starts at 0 and ymin is at most 0, so values 5 to 20 give
// ymin 0 and values -5 to -1 give ymin -5 with vmax 0. Values that are not finite are skipped;
// with none left, vmin stays infinite and ymin becomes 0.
Range value_range(const std::vector<std::span<const double>>& lines, double pixels) {
    double vmax = 0.0;
    double vmin = std::numeric_limits<double>::infinity();
    for (std::span<const double> line : lines) {
        for (double v : line) {
            if (!std::isfinite(v)) continue;
            vmax = std::max(vmax, v);
            vmin = std::min(vmin, v);
        }
    }
    const double ymin = std::min(vmin, 0.0);
    const double ymax = common::floored_top(vmax, ymin, 1.0, pixels);
    // The floor keeps the division in PlotFrame::y away from zero when all values coincide with
    // the axis bottom.
    return {ymin, std::max(ymax - ymin, 1e-12)};
}

}  // namespace

std::int32_t PlotFrame::x(std::size_t i) const {
    return kit::wrap_add(LEFT, kit::sat_i32(static_cast<double>(i) * dx));
}

std::int32_t PlotFrame::y(double v) const {
    // Pixel rows grow downward, hence 1 minus the share: with a plot height of 386, ymin lands on
    // 42 + 386 = 428 and ymin + range on 42.
    return kit::wrap_add(TOP, kit::sat_i32(static_cast<double>(frame.plot_height) * (1.0 - (v - ymin) / range)));
}

bool in_series_mode(const LineSpec& spec) { return !spec.series.empty(); }

std::size_t point_count(const LineSpec& spec, bool series_mode) {
    return series_mode ? spec.x_labels.size() : std::min(spec.labels.size(), spec.values.size());
}

std::vector<std::span<const double>> drawn_lines(const LineSpec& spec, bool series_mode) {
    std::vector<std::span<const double>> lines;
    if (!series_mode) {
        lines.emplace_back(spec.values);
        return lines;
    }
    lines.reserve(spec.series.size());
    for (const NamedSeries& s : spec.series) lines.emplace_back(s.values);
    return lines;
}

std::uint32_t line_colour(const LineSpec& spec, bool series_mode, std::size_t i) {
    if (series_mode) return common::palette_color(spec.palette, i);
    return spec.color_hex != 0 ? spec.color_hex : DEFAULT_COLOUR;
}

void write_axes_frame(std::string& page, const LineSpec& spec, bool series_lines, std::int32_t pw, std::int32_t ph,
                      double ymin, double range) {
    const std::int32_t width = spec.width;
    const std::int32_t height = spec.height;
    // Views into the spec's names, needed only during the call that opens the picture.
    std::vector<std::string_view> names;
    if (series_lines) {
        names.reserve(spec.series.size());
        for (const NamedSeries& s : spec.series) names.emplace_back(s.name);
    }
    common::svg_open_rescalable(page, width, height, LEFT, TOP, pw, ph, kit::LAYOUT_LINES, names);
    const std::int32_t mid_x = kit::wrap_add(LEFT, pw / 2);
    common::svg_title(page, spec.title, mid_x, 26);
    const std::int32_t right = kit::wrap_add(LEFT, pw);
    // One number form is chosen from both ends of the axis and used for all seven ticks, so their
    // labels match.
    const kit::TickForm form = common::y_tick_form(ymin, ymin + range, 6);
    for (int i = 0; i <= 6; ++i) {
        const double t = static_cast<double>(i) / 6.0;
        const std::int32_t y = kit::wrap_add(TOP, kit::sat_i32((1.0 - t) * static_cast<double>(ph)));
        // Tick 0 gets a label but no grid line, as the axis line already runs along the bottom.
        // With ymin 0, range 60 and height 386, tick 3 reads 30 and stands at 42 + 193 = 235.
        if (i >= 1) common::svg_hgrid_vis(page, LEFT, right, y, spec.gridlines);
        common::svg_tick_y(page, LEFT - 4, kit::wrap_add(y, 4), ymin + t * range, form);
    }
    common::svg_axis_lines(page, LEFT, TOP, pw, ph);
    common::svg_x_label(page, spec.x_label, mid_x, kit::wrap_sub(height, 4));
    common::svg_y_label(page, spec.y_label, 14, TOP, ph);
}

void put_line_values(std::string& page, std::span<const double> values, std::size_t n) {
    page += " data-pts=\"";
    for (std::size_t j = 0; j < n; ++j) {
        if (j > 0) page += ',';
        // value_at pads a short series: values 1 and 2 over four points give 1.00,2.00,0.00,0.00.
        kit::put_f2(page, value_at(values, j));
    }
    page += '"';
}

void put_series(std::string& page, const PlotFrame& plot, std::size_t i) {
    if (!plot.series_mode) return;
    page += " data-series=\"";
    kit::put_uint(page, i);
    page += '"';
}

std::optional<PlotFrame> open_plot(const LineSpec& spec, bool series_mode, std::size_t point_bytes) {
    const std::size_t n = point_count(spec, series_mode);
    // Has to come before the frame is begun and before dx, which divides by n - 1.
    if (n < 2) return std::nullopt;
    const std::vector<std::span<const double>> lines = drawn_lines(spec, series_mode);

    const std::int32_t width = spec.width;
    const std::int32_t height = spec.height;
    // Series mode gives up the legend's room whether or not close_plot later draws a legend. At
    // width 900 the plot is 900 - 216 = 684 wide; a single line gets 844 and runs to the picture's
    // right edge.
    const std::int32_t pw = kit::wrap_sub(width, series_mode ? LEFT + LEGEND_ROOM : LEFT);
    const std::int32_t ph = kit::wrap_sub(height, BOTTOM_ROOM);
    const Range r = value_range(lines, ph);

    const std::size_t count = lines.size();
    // Each product is checked by a division first, so huge counts end at the cap instead of
    // overflowing. 1000 points of 100 bytes on 3 lines give 300000, plus 16048 for the page.
    // `point_bytes` must not be 0, and `lines` must hold at least one line.
    const std::size_t per_line = n > MOST_RESERVED / point_bytes ? MOST_RESERVED : n * point_bytes;
    const std::size_t marks = per_line > MOST_RESERVED / count ? MOST_RESERVED : per_line * count;
    const std::size_t reserve = std::min(MOST_RESERVED, PAGE_BYTES + marks);

    PlotFrame plot{common::Frame::begin(spec.title, width, height, LEFT, TOP, pw, ph, reserve),
                   n,
                   r.ymin,
                   r.range,
                   static_cast<double>(pw) / static_cast<double>(n - 1),
                   series_mode};
    std::string& page = plot.frame.page;
    write_axes_frame(page, spec, series_mode, pw, ph, r.ymin, r.range);
    return plot;
}

std::string_view x_label_anchor(double x, std::int32_t width) {
    // The text opens with the quote that ends the caller's y attribute and leaves its own value
    // open, so the caller's next piece has to start with a quote. At width 900, x 900 gives end
    // and x 899 gives middle.
    return x >= static_cast<double>(width) - 0.5 ? "\" text-anchor=\"end" : "\" text-anchor=\"middle";
}

std::string close_plot(PlotFrame&& plot, const LineSpec& spec, bool with_legend) {
    std::string& page = plot.frame.page;
    // The list point_count measured for this mode, so labels[i] stays in range for i below n.
    const std::vector<std::string>& labels = plot.series_mode ? spec.x_labels : spec.labels;
    const std::size_t n = plot.n;
    // n / 12 rounded up, which keeps the row to at most 12 labels: 30 points give step 3 and
    // labels at 0, 3, up to 27.
    const std::size_t step = std::max<std::size_t>(1, n / MOST_X_LABELS + (n % MOST_X_LABELS != 0 ? 1 : 0));
    const std::int32_t label_y = kit::wrap_add(TOP, static_cast<std::int64_t>(plot.frame.plot_height) + 14);
    for (std::size_t i = 0; i < n; i += step) {
        page += "<text x=\"";
        kit::put_int(page, plot.x(i));
        page += "\" y=\"";
        kit::put_int(page, label_y);
        page += x_label_anchor(plot.x(i), plot.frame.width);
        page += "\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"#6b7280\" class=\"tw-xt\">";
        kit::escape_xml(page, kit::utf8_cut(labels[i], X_LABEL_BYTES));
        page += "</text>";
    }
    if (plot.series_mode && with_legend) {
        std::vector<std::string> names;
        names.reserve(spec.series.size());
        for (const NamedSeries& s : spec.series) names.push_back(s.name);
        plot.frame.legend_pos(names, spec.palette, spec.legend_position);
    }
    return std::move(plot.frame).html("[]");
}

}  // namespace tarn::line
