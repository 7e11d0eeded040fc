#include "services/plot/statistical/bar/population_pyramid.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_document.h"

namespace tarn::bar::population_pyramid {
namespace {

constexpr std::int32_t TOP = 42;
constexpr std::int32_t HALF_BAND = 48;  // half the central band of row labels
constexpr std::size_t ROW_LABEL_BYTES = 12;
constexpr double ROW_LABEL_PX = 10;
// The widest a row's name may stand in the band, clear of the bars.
constexpr double ROW_LABEL_ROOM = 2 * HALF_BAND - 6;
constexpr int SCALE_STEPS = 4;

// Magnitude of row i of a series; a row beyond its end counts as 0.
double magnitude(std::span<const double> values, std::size_t i) {
    return i < values.size() ? std::fabs(values[i]) : 0.0;
}

// Bar length for a magnitude; a NaN quotient (NaN or infinite values) gives 0.
double length(double magnitude, double max, double reach) {
    const double q = magnitude / max * reach;
    return q > 0 ? q : 0.0;
}

struct Side {
    const NamedSeries* series;
    std::uint32_t color;
};

void bar(std::string& svg, std::uint64_t idx, const Side& side, double magnitude, double x, double y, double width,
         double thickness) {
    svg += "<rect";
    common::attr_index(svg, "data-idx", idx);
    common::attr_text(svg, "data-lbl", side.series->first);
    common::attr_f2(svg, "data-v", magnitude);
    common::attr_f2(svg, "x", x);
    common::attr_f2(svg, "y", y);
    common::attr_f2(svg, "width", width);
    common::attr_f2(svg, "height", thickness);
    common::attr_color(svg, "fill", side.color);
    svg += "/>";
}

void legend_entry(std::string& svg, const Side& side, std::int32_t half, double dot_dx) {
    svg += "<circle";
    common::attr_i(svg, "cx", kit::sat_add(half, dot_dx));
    svg += " cy=\"24\" r=\"5\"";
    common::attr_color(svg, "fill", side.color);
    svg += "/><text";
    common::attr_i(svg, "x", kit::sat_add(half, dot_dx + 10));
    svg += " y=\"28\" font-family=\"Arial,sans-serif\" font-size=\"11\" fill=\"#374151\">";
    kit::escape_xml(svg, side.series->first);
    svg += "</text>";
}

}  // namespace

std::string render(const BarSpec& spec) {
    const std::size_t n = spec.labels.size();
    if (n == 0 || spec.series.size() < 2) return {};

    const std::span<const double> left_values = spec.series[0].second;
    const std::span<const double> right_values = spec.series[1].second;
    // Without a palette, the first two colours of the default one.
    const Side left{&spec.series[0], common::palette_color(spec.palette, 0)};
    const Side right{&spec.series[1], common::palette_color(spec.palette, 1)};

    const std::int32_t half = spec.width / 2;
    const std::int32_t inner_left = kit::sat_add(half, -HALF_BAND);
    const std::int32_t inner_right = kit::sat_add(half, HALF_BAND);
    const double reach = std::max<double>(half, 138) - 118;
    const std::int32_t plot_height = kit::sat_add(spec.height, -86);
    const double slot = plot_height / static_cast<double>(n);
    const double thickness = std::fmax(2.0, (1.0 - spec.bar_gap) * slot);
    const double row_offset = (slot - thickness) * 0.5;

    // Names that may run into the bars or into each other are written whole,
    // and the page fits them to the band once laid out (the whole name kept
    // in the tooltip); names that fit keep the short cut they always had.
    bool fitted = common::names_crowd_down(n, slot, ROW_LABEL_PX);
    for (std::size_t i = 0; i < n && !fitted; ++i) {
        const std::string& name = spec.labels[i];
        fitted = name.size() > ROW_LABEL_BYTES || common::name_overruns(name, ROW_LABEL_ROOM, ROW_LABEL_PX);
    }

    double max = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        // std::fmax passes over NaN.
        max = std::fmax(max, magnitude(left_values, i));
        max = std::fmax(max, magnitude(right_values, i));
    }
    // Magnitudes all zero (or none a number) take an axis to 1, whose ticks
    // read apart; tiny ones keep their own scale.
    if (!(max > 0.0)) max = 1.0;

    std::string svg;
    svg.reserve(n * 260 + 4096);
    common::svg_open_rescalable(svg, spec.width, spec.height, 70, TOP, kit::sat_add(spec.width, -140), plot_height,
                                kit::bars_layout(true, 2));
    svg += "<rect class=\"tw-bg\" width=\"100%\" height=\"100%\"/>";
    common::svg_title(svg, spec.title, half, 26);

    svg += "<line";
    common::attr_i(svg, "x1", half);
    common::attr_i(svg, "y1", TOP);
    common::attr_i(svg, "x2", half);
    common::attr_i(svg, "y2", kit::sat_add(spec.height, -44));
    svg += " stroke=\"#94a3b8\" stroke-width=\"1\" class=\"tw-ax-y\"/>";

    const std::int32_t scale_y = kit::sat_add(spec.height, -28);
    const kit::TickForm form = kit::tick_form(0.0, max, 0.25 * max, kit::TickBase::TwoDecimals);
    for (int k = 0; k <= SCALE_STEPS; ++k) {
        const double fraction = k * 0.25;
        const std::int32_t t = kit::sat_i32(fraction * reach);
        for (const std::int32_t x : {kit::sat_add(inner_left, -static_cast<double>(t)), kit::sat_add(t, inner_right)}) {
            svg += "<text";
            common::attr_i(svg, "x", x);
            common::attr_i(svg, "y", scale_y);
            svg +=
                " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"9\" "
                "fill=\"#6b7280\" class=\"tw-xt\">";
            kit::put_tick(svg, fraction * max, form);
            svg += "</text>";
        }
    }

    for (std::size_t i = 0; i < n; ++i) {
        const double a = magnitude(left_values, i);
        const double b = magnitude(right_values, i);
        const double wa = length(a, max, reach);
        const double wb = length(b, max, reach);
        const double y = static_cast<double>(i) * slot + TOP + row_offset;
        bar(svg, 2 * static_cast<std::uint64_t>(i), left, a, inner_left - wa, y, wa, thickness);
        bar(svg, 2 * static_cast<std::uint64_t>(i) + 1, right, b, inner_right, y, wb, thickness);
        svg += "<text";
        common::attr_i(svg, "x", half);
        common::attr_f2(svg, "y", y + thickness * 0.5 + 3.5);
        svg +=
            " text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"10\" "
            "fill=\"#374151\"";
        if (fitted) {
            svg += " class=\"tw-nm\"";
            common::attr_f2(svg, "data-tw-room", ROW_LABEL_ROOM);
        }
        svg += '>';
        kit::escape_xml(svg, fitted ? std::string_view(spec.labels[i])
                                    : kit::utf8_cut(spec.labels[i], ROW_LABEL_BYTES));
        svg += "</text>";
    }

    if (!spec.legend_position.empty() && spec.legend_position != "none") {
        legend_entry(svg, left, half, -60);
        legend_entry(svg, right, half, 10);
    }
    svg += "</svg>";
    if (fitted) common::put_name_fit(svg, ".tw-nm");

    return hover::build_chart_html(spec.title, svg, hover::slots_to_json(spec.hover));
}

}  // namespace tarn::bar::population_pyramid
