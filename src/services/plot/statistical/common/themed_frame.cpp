/*
 * Builds the shared parts of a themed bar page by appending to one string. The page nests an SVG
 * in an HTML shell, so open_page comes first, the drawing is written in between, and close_page
 * ends it. The parts line up only through LEFT, TOP and the sizes callers pass in, so the same
 * plot area has to go to each of them.
 */
#include "services/plot/statistical/common/themed_frame.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_ticks.h"

namespace tarn::common::themed {
namespace {

constexpr int SCALE_STEPS = 5;

}  // namespace

PlotArea plot_area(std::int32_t width, std::int32_t height) {
    PlotArea a{};
    // The 72 is LEFT plus 20 px on the right, the 90 is TOP plus 52 px below: a 600 by 400 picture
    // gives a 528 by 310 plot with its baseline at 348.
    a.width = kit::sat_add(width, -72);
    a.height = kit::sat_add(height, -90);
    a.baseline = kit::sat_add(TOP, a.height);
    return a;
}

void open_page(std::string& page, std::string_view title, std::int32_t width, std::int32_t height,
               std::int32_t plot_width, std::uint64_t id) {
    hover::html_prefix(page, title, id);
    svg_open(page, width, height);
    svg_title(page, title, kit::sat_add(plot_width / 2, LEFT), 26);
}

void close_page(std::string& page, std::uint64_t id, const std::vector<hover::HoverSlot>& hover) {
    // The SVG was opened inside the shell, so it has to close before the shell's tail.
    page += "</svg>";
    hover::html_suffix(page, id, hover::slots_to_json(hover));
}

std::uint32_t bar_color(std::span<const std::uint32_t> palette, std::uint32_t color, std::span<const std::uint32_t> own,
                        std::size_t i) {
    if (!palette.empty()) return palette[i % palette.size()];
    if (color != 0) return color;
    // `own` must not be empty when this is reached, as the remainder is by its size; with three
    // colours, bar 4 takes own[1].
    return own[i % own.size()];
}

double value_max(std::span<const double> values) {
    // Starting at 0 leaves negative values out: -5 and -2 give 1e-9 in the end, as does an empty
    // list.
    double vmax = 0.0;
    for (double v : values) {
        if (!std::isnan(v)) vmax = std::max(vmax, v);
    }
    return std::max(vmax, 1e-9);
}

void value_scale(std::string& page, std::int32_t plot_width, std::int32_t plot_height, double vmax, bool gridlines) {
    const kit::TickForm form = y_tick_form(0.0, vmax, SCALE_STEPS);
    for (int j = 0; j <= SCALE_STEPS; ++j) {
        const double fraction = static_cast<double>(j) / SCALE_STEPS;
        // SVG y grows downward, so the fraction is turned over: with a height of 310, step 5 lands
        // on 38 and step 0 on 348. Step 0 gets no grid line, as the category axis belongs there.
        const std::int32_t y = kit::sat_add(TOP, kit::sat_i32(plot_height * (1.0 - fraction)));
        if (j >= 1) svg_hgrid_vis(page, LEFT, kit::sat_add(LEFT, plot_width), y, gridlines);
        svg_tick_y(page, LEFT - 4, kit::sat_add(y, 4), fraction * vmax, form);
    }
}

void axis_lines(std::string& page, std::int32_t plot_width, std::int32_t baseline, std::string_view stroke) {
    page += "<line";
    attr_i(page, "x1", LEFT);
    attr_i(page, "y1", TOP);
    attr_i(page, "x2", LEFT);
    attr_i(page, "y2", baseline);
    attr_raw(page, "stroke", stroke);
    page += " stroke-width=\"1.5\"/><line";
    attr_i(page, "x1", LEFT);
    attr_i(page, "y1", baseline);
    attr_i(page, "x2", kit::sat_add(LEFT, plot_width));
    attr_i(page, "y2", baseline);
    attr_raw(page, "stroke", stroke);
    page += " stroke-width=\"1.5\"/>";
}

void linear_gradient(std::string& page, std::string_view id_prefix, std::size_t i, bool along_x,
                     std::span<const GradientStop> stops) {
    page += "<linearGradient id=\"";
    page += id_prefix;
    kit::put_uint(page, i);
    // The first stop lies at the left or, since y1 is 1, at the bottom. The coordinates are
    // fractions of the box of the shape being filled.
    page += along_x ? "\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\">" : "\" x1=\"0\" y1=\"1\" x2=\"0\" y2=\"0\">";
    for (const GradientStop& stop : stops) {
        page += "<stop";
        attr_raw(page, "offset", stop.offset);
        attr_color(page, "stop-color", stop.color);
        attr_raw(page, "stop-opacity", stop.opacity);
        page += "/>";
    }
    page += "</linearGradient>";
}

void bar_head(std::string& page, std::size_t i, std::string_view label, double v) {
    page += "<rect";
    attr_index(page, "data-idx", i);
    attr_text(page, "data-lbl", label);
    attr_f2(page, "data-v", v);
}

void category_label(std::string& page, std::int32_t centre, std::int32_t baseline, std::string_view label) {
    page += "<text";
    attr_i(page, "x", centre);
    // At 14 px down, letters of size 10 stay clear of the axis line; the label is written at full
    // length.
    attr_i(page, "y", kit::sat_add(baseline, 14));
    page +=
        " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"10\" "
        "fill=\"#6b7280\">";
    kit::escape_xml(page, label);
    page += "</text>";
}

}  // namespace tarn::common::themed
