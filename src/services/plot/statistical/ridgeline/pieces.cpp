/*
 * Builds the picture by appending markup to one string, so the order of calls is also the painting
 * order. open_svg comes first, then the areas, outlines and labels of the ridges, then exactly one
 * of the two closing functions, since both write the end tag, and finalize wraps the result in a
 * page. Pixel positions come from the layout and the request's size, while the texts, palette and
 * hover slots come from the spec.
 */
#include "services/plot/statistical/ridgeline/pieces.h"

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_legend.h"

namespace tarn::ridgeline::common {
namespace {

// Both limits count bytes, not characters, so a name in a multi-byte script shows fewer letters.
constexpr std::size_t LABEL_BYTES = 14;
constexpr std::size_t LEGEND_LABEL_BYTES = 12;

// Adds in 64 bits and clamps afterwards, so extreme sizes in a request end at the 32-bit limits
// instead of overflowing.
std::int32_t sum32(std::int64_t a, std::int64_t b) { return kit::clamp_i32(a + b); }

void put_xy(std::string& svg, const Point& p) {
    kit::put_f2(svg, p.first);
    svg += ',';
    kit::put_f2(svg, p.second);
}

// Also writes the end tag of the picture, so nothing may be drawn after it.
void put_axis_titles(std::string& svg, const RidgelineSpec& spec, const RidgeLayout& l) {
    tarn::common::svg_x_label(svg, spec.xl, sum32(l.left, l.plot_w / 2), sum32(spec.h, -4));
    tarn::common::svg_y_label(svg, spec.yl, 14, l.top, l.plot_h);
    svg += "</svg>";
}

}  // namespace

// Draws the axis and grid before any ridge, which puts them behind the fills.
void open_svg(std::string& svg, const RidgelineSpec& spec, const RidgeLayout& l, double x_lo, double x_span) {
    tarn::common::svg_open(svg, spec.w, spec.h);
    tarn::common::svg_title(svg, spec.title, spec.w / 2, l.top > 0 ? 24 : 0);
    svg += "<line x1=\"";
    kit::put_int(svg, l.left);
    svg += "\" y1=\"";
    kit::put_int(svg, l.axis_y);
    svg += "\" x2=\"";
    kit::put_int(svg, sum32(l.left, l.plot_w));
    svg += "\" y2=\"";
    kit::put_int(svg, l.axis_y);
    svg += "\" stroke=\"#6b7280\" stroke-width=\"1\" class=\"tw-ax-x\"/>";
    const std::int32_t label_y = sum32(l.axis_y, 14);
    // Two decimals where they tell the ticks apart; more, or a scale, where
    // they do not (values near 1e-9 would all read 0.00).
    const kit::TickForm form = kit::tick_form(x_lo, x_lo + x_span, x_span / 6.0, kit::TickBase::TwoDecimals);
    // Six equal steps give seven ticks, both ends included: x_lo 0 and x_span 12 are labelled 0,
    // 2, 4 up to 12. The step must match the x_span / 6.0 given to tick_form, which picks one
    // number form for the whole axis.
    for (int i = 0; i <= 6; ++i) {
        const double t = static_cast<double>(i) / 6.0;
        const std::int32_t x = sum32(l.left, kit::sat_i32(t * static_cast<double>(l.plot_w)));
        // Written hidden rather than left out, so page scripts can show it.
        svg += "<line x1=\"";
        kit::put_int(svg, x);
        svg += "\" y1=\"";
        kit::put_int(svg, l.top);
        svg += "\" x2=\"";
        kit::put_int(svg, x);
        svg += "\" y2=\"";
        kit::put_int(svg, l.axis_y);
        svg += "\" stroke=\"#e2e8f0\" stroke-width=\"0.5\" class=\"tw-gl\"";
        if (!spec.grid) svg += " style=\"display:none\"";
        svg += "/><text x=\"";
        kit::put_int(svg, x);
        svg += "\" y=\"";
        kit::put_int(svg, label_y);
        svg +=
            "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"10\" fill=\"#6b7280\" "
            "class=\"tw-xt\">";
        kit::put_tick(svg, x_lo + t * x_span, form);
        svg += "</text>";
    }
}

// Starts and ends on the baseline, straight below the first and last points, so the closing Z runs
// along the baseline and the fill covers just the space under the curve.
void area_path(std::string& svg, std::span<const Point> points, double base) {
    svg += "<path d=\"M";
    put_xy(svg, {points.front().first, base});
    for (const Point& p : points) {
        svg += " L";
        put_xy(svg, p);
    }
    svg += " L";
    put_xy(svg, {points.back().first, base});
    svg += " Z\"";
}

// Writes a complete element, unlike area_path. An empty span gives an empty point list, as neither
// end of the span is read directly.
void polyline(std::string& svg, std::span<const Point> points, std::string_view colour, double width) {
    svg += "<polyline points=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) svg += ' ';
        put_xy(svg, points[i]);
    }
    svg += "\" fill=\"none\" stroke=\"#";
    svg += colour;
    svg += "\" stroke-width=\"";
    kit::put_f2(svg, width);
    svg += "\" stroke-linejoin=\"round\"/>";
}

void ridge_label(std::string& svg, const RidgeLayout& l, std::int32_t base, std::string_view name) {
    svg += "<line x1=\"";
    kit::put_int(svg, sum32(l.left, -4));
    svg += "\" y1=\"";
    kit::put_int(svg, base);
    svg += "\" x2=\"";
    kit::put_int(svg, sum32(l.left, l.plot_w));
    svg += "\" y2=\"";
    kit::put_int(svg, base);
    svg += "\" stroke=\"#e2e8f0\" stroke-width=\"0.6\"/><text x=\"";
    kit::put_int(svg, sum32(l.left, -8));
    svg += "\" y=\"";
    // Half a row above the baseline, then 4 pixels down because SVG places text by its baseline:
    // base 200 with row_h 40 gives y = 184.
    kit::put_int(svg, sum32(std::int64_t{base} - l.row_h / 2, 4));
    svg +=
        "\" text-anchor=\"end\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"11\" "
        "font-weight=\"600\" fill=\"#374151\">";
    // Cut first and escape afterwards, since a cut through escaped text could split an entity such
    // as &amp; and break the markup.
    kit::escape_xml(svg, kit::utf8_cut(name, LABEL_BYTES));
    svg += "</text>";
}

// Swatches are looked up in the palette by display position, so they match the ridges only if
// those were coloured the same way. A variant with other colours needs close_svg_without_legend.
void close_svg(std::string& svg, const RidgelineSpec& spec, const Prepared& prepared) {
    const RidgeLayout& l = prepared.layout;
    if (prepared.names.size() >= 2) {
        // The legend's room is the right margin, from 8 pixels past the plot to 4 pixels before
        // the margin's end.
        const tarn::common::LegendRoom room{static_cast<double>(sum32(std::int64_t{l.left} + l.plot_w, 8)),
                                            l.top + 10.0, std::int64_t{l.left} + l.plot_w + l.right - 4.0,
                                            std::int64_t{l.top} + l.plot_h + l.bottom - 8.0, 22,
                                            LEGEND_LABEL_BYTES};
        tarn::common::svg_legend_column(
            svg, prepared.names.size(), room, [&](std::size_t i) { return std::string_view(prepared.names[i]); },
            [&](std::size_t i) { return tarn::common::palette_color(spec.pal, i); });
    }
    put_axis_titles(svg, spec, l);
}

void close_svg_without_legend(std::string& svg, const RidgelineSpec& spec, const RidgeLayout& layout) {
    put_axis_titles(svg, spec, layout);
}

// Takes over the caller's text, which must not be read afterwards. The picture must already be
// closed.
std::string finalize(std::string&& svg, const RidgelineSpec& spec) {
    const std::string svg_text = std::move(svg);
    return hover::build_chart_html(spec.title, svg_text, hover::slots_to_json(spec.hj));
}

}  // namespace tarn::ridgeline::common
