#include "services/plot/statistical/common/frame.h"

#include <cmath>

#include "kit/numfmt.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/common/svg_ticks.h"

namespace tarn::common {
namespace {

constexpr std::size_t LEGEND_LABEL_BYTES = 14;
constexpr std::int32_t LEGEND_ROW = 22;

// A column of entries from (x, y0) down, within the picture: where the
// column would pass the picture's foot, it stands in columns up to `right`.
void legend_column(Frame& f, std::span<const std::string> labels, std::span<const std::uint32_t> palette,
                   std::int32_t x, std::int32_t y0, std::int32_t right) {
    const LegendRoom room{static_cast<double>(x), static_cast<double>(y0), static_cast<double>(right) - 4.0,
                          static_cast<double>(f.height) - 8.0, LEGEND_ROW, LEGEND_LABEL_BYTES};
    svg_legend_column(
        f.page, labels.size(), room, [&](std::size_t i) { return std::string_view(labels[i]); },
        [&](std::size_t i) { return palette_color(palette, i); });
}

void grid_label(std::string& page, std::int32_t left, std::int32_t y) {
    page += "<text x=\"";
    kit::put_int(page, kit::wrap_add(left, -4));
    page += "\" y=\"";
    kit::put_int(page, kit::wrap_add(y, 3));
    page +=
        "\" text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"9\" "
        "fill=\"#6b7280\" class=\"tw-yt\">";
}

}  // namespace

Frame Frame::begin(std::string_view title, std::int32_t width, std::int32_t height, std::int32_t left, std::int32_t top,
                   std::int32_t plot_width, std::int32_t plot_height, std::size_t reserve, std::string_view head) {
    Frame f;
    // The shell around the picture comes on top of the room its caller asks
    // for its marks: a page that outgrew its buffer at the shell's end was
    // copied whole once more.
    f.page.reserve(kit::sat_add_u64(reserve, hover::SHELL_RESERVE));
    f.id = hover::next_chart_id();
    f.width = width;
    f.height = height;
    f.left = left;
    f.top = top;
    f.plot_width = plot_width;
    f.plot_height = plot_height;
    hover::html_prefix(f.page, title, f.id, head);
    return f;
}

Frame Frame::open(std::string_view title, std::int32_t width, std::int32_t height, std::int32_t left, std::int32_t top,
                  std::int32_t plot_width, std::int32_t plot_height, std::string_view layout,
                  std::string_view head) {
    Frame f = begin(title, width, height, left, top, plot_width, plot_height, 0, head);
    svg_open_rescalable(f.page, width, height, left, top, plot_width, plot_height, layout);
    return f;
}

void Frame::legend(std::span<const std::string> labels, std::span<const std::uint32_t> palette, std::int32_t x) {
    legend_column(*this, labels, palette, x, top, width);
}

void Frame::legend_pos(std::span<const std::string> labels, std::span<const std::uint32_t> palette,
                       std::string_view position) {
    if (labels.empty() || position.empty() || position == "none") return;
    const std::int64_t stack = static_cast<std::int64_t>(labels.size()) * LEGEND_ROW;
    const std::int32_t right_edge = kit::wrap_add(left, static_cast<std::int64_t>(plot_width) - 4);
    const std::int32_t bottom_start = kit::wrap_add(top, static_cast<std::int64_t>(plot_height) - stack);
    // A column standing on the plot's foot that would reach above its top
    // hangs from the top instead, so that it stays within the picture.
    const std::int32_t foot_start = stack > plot_height ? kit::wrap_add(top, 4) : bottom_start;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t right = width;
    if (position == "left" || position == "top-left") {
        x = kit::wrap_add(left, 8);
        y = kit::wrap_add(top, 4);
        right = kit::wrap_add(left, plot_width);
    } else if (position == "top" || position == "top-right") {
        x = right_edge;
        y = kit::wrap_add(top, 4);
    } else if (position == "bottom" || position == "bottom-right") {
        x = right_edge;
        y = foot_start;
    } else if (position == "bottom-left") {
        x = kit::wrap_add(left, 8);
        y = foot_start;
        right = kit::wrap_add(left, plot_width);
    } else {
        x = kit::wrap_add(left, static_cast<std::int64_t>(plot_width) + 14);
        y = top;
    }
    legend_column(*this, labels, palette, x, y, right);
}

void Frame::y_grid_int(bool visible, double max) {
    const std::int32_t right = kit::wrap_add(left, plot_width);
    // Whole counts while the labels are at least one apart (rounded, they then
    // read apart); else the axis's shared form, so a top of 2.5 reads
    // 0.00, 0.50, ... and a top beyond the 32-bit range holds its value.
    const kit::TickForm form = kit::tick_form(0.0, max, max / 5.0, kit::TickBase::WholeFrom1000);
    const bool whole = form.kind != kit::TickForm::Scaled && max / 5.0 >= 1.0;
    for (int i = 0; i <= 5; ++i) {
        const double f = static_cast<double>(i) / 5.0;
        const std::int32_t y = kit::wrap_add(top, kit::sat_i32(static_cast<double>(plot_height) * (1.0 - f)));
        if (i >= 1) svg_hgrid_vis(page, left, right, y, visible);
        grid_label(page, left, y);
        // Halves away from zero, then saturated like every other float-to-int step.
        if (whole)
            kit::put_int(page, kit::sat_i32(std::round(f * max)));
        else
            kit::put_tick(page, f * max, form);
        page += "</text>";
    }
}

void Frame::y_grid_rc(bool visible, double lo, double hi) {
    const std::int32_t right = kit::wrap_add(left, plot_width);
    const double span = hi - lo;
    const kit::TickForm form = kit::tick_form(lo, hi, span / 6.0, kit::TickBase::TwoDecimals);
    for (int i = 0; i <= 6; ++i) {
        const double f = static_cast<double>(i) / 6.0;
        const std::int32_t y = kit::wrap_add(top, kit::sat_i32(static_cast<double>(plot_height) * (1.0 - f)));
        if (i >= 1) {
            page += "<line x1=\"";
            kit::put_int(page, left);
            page += "\" y1=\"";
            kit::put_int(page, y);
            page += "\" x2=\"";
            kit::put_int(page, right);
            page += "\" y2=\"";
            kit::put_int(page, y);
            page += "\" stroke=\"#e2e8f0\" stroke-width=\".5\" class=\"tw-gl\"";
            if (!visible) page += " style=\"display:none\"";
            page += "/>";
        }
        grid_label(page, left, y);
        kit::put_tick(page, f * span + lo, form);
        page += "</text>";
    }
}

std::string Frame::html(std::string_view hover_json) && {
    page += "</svg>";
    if (lying_apart) put_lying_bars_rule(page);
    if (!fitted_names.empty()) put_name_fit(page, fitted_names);
    hover::html_suffix(page, id, hover_json);
    return std::move(page);
}

}  // namespace tarn::common
