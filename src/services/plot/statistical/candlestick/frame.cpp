/*
 * Draws what lies behind the candles and starts the picture text. `framed_svg` reserves the space,
 * then `open_with_axes` writes the root tag, title, price levels, axis lines, axis titles and
 * candle labels from the geometry in `Prepared`. SVG paints in document order, so marks appended
 * afterwards cover the frame. Any change to the plot height or pane room must therefore be made
 * before the frame is written.
 */
#include "services/plot/statistical/candlestick/frame.h"

#include <algorithm>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/common/svg_ticks.h"

namespace tarn::candlestick::common {
namespace {

using tarn::common::attr_i;

constexpr int LEVELS = 9;  // bottom edge, seven between, top edge
// Above this count the candle labels are left out altogether, not thinned further.
constexpr std::size_t MOST_LABELLED = 60;
constexpr std::size_t LABEL_BYTES = 10;

// Pixel sums are formed in 64 bits and clamped here, so extreme sizes end at the 32-bit limits
// instead of overflowing.
std::int32_t at(std::int64_t v) { return kit::clamp_i32(v); }

// Level `i` lies i/8 of the way up the plot. With a top margin of 40, a plot height of 400 and
// prices from 10 spanning 8, level 2 has step 0.25, y 40 + 300 = 340 and the label value 12.
void price_level(std::string& svg, const CandlestickSpec& spec, const Prepared& p, int i, const kit::TickForm& form) {
    const double step = static_cast<double>(i) * 0.125;
    const std::int32_t y = at(std::int64_t{p.margin_top} + kit::sat_i32((1.0 - step) * static_cast<double>(p.plot_h)));
    // Level 0 coincides with the bottom axis line, so it gets a label but no grid line.
    if (i >= 1) {
        svg += R"(<line class="tw-gl")";
        attr_i(svg, "x1", p.margin_left);
        attr_i(svg, "y1", y);
        attr_i(svg, "x2", at(std::int64_t{p.margin_left} + p.plot_w));
        attr_i(svg, "y2", y);
        svg += R"( stroke="#e5e7eb" stroke-width="0.5")";
        // A hidden grid line stays in the markup under its class, so the elements are the same
        // with the option on or off.
        if (!spec.gridlines) svg += R"( style="display:none")";
        svg += "/>";
    }
    svg += R"(<text class="tw-yt")";
    attr_i(svg, "x", at(std::int64_t{p.margin_left} - 6));
    attr_i(svg, "y", at(std::int64_t{y} + 3));
    svg += R"( text-anchor="end" font-family="Arial,sans-serif" font-size="9" fill="#6b7280">)";
    kit::put_tick(svg, p.y_min + step * p.y_span, form);
    svg += "</text>";
}

void candle_labels(std::string& svg, const Prepared& p) {
    const std::size_t n = p.count;
    if (n < 1 || n > MOST_LABELLED) return;
    // Integer division: 60 candles give step 5 and 12 labels, 30 give step 2 and 15 labels, and 23
    // still give step 1 and all 23 labels.
    const std::size_t step = std::max<std::size_t>(1, n / 12);
    // `pane_room` moves the labels below a pane drawn under the plot.
    const std::int32_t y = at(std::int64_t{p.margin_top} + p.plot_h + p.pane_room + 14);
    for (std::size_t j = 0; j < n; j += step) {
        svg += "<text";
        attr_i(svg, "x", p.x_of(j));
        attr_i(svg, "y", y);
        svg += R"( text-anchor="middle" font-family="Arial,sans-serif" font-size="8" fill="#6b7280" class="tw-xt">)";
        // The cut comes before escaping, so the limit counts bytes of the label itself and cannot
        // split an entity such as `&amp;`.
        kit::escape_xml(svg, kit::utf8_cut(p.labels[j], LABEL_BYTES));
        svg += "</text>";
    }
}

}  // namespace

void open_with_axes(std::string& svg, const CandlestickSpec& spec, const Prepared& p) {
    const std::int32_t left = p.margin_left;
    const std::int32_t top = p.margin_top;
    tarn::common::svg_open(svg, spec.width, spec.height);
    tarn::common::svg_title(svg, spec.title, at(std::int64_t{left} + p.plot_w / 2), 26);
    // One form, chosen for the eight intervals between the levels, serves all nine labels so that
    // they are written alike.
    const kit::TickForm form = tarn::common::y_tick_form(p.y_min, p.y_min + p.y_span, LEVELS - 1);
    for (int i = 0; i < LEVELS; ++i) price_level(svg, spec, p, i, form);
    tarn::common::svg_axis_lines(svg, left, top, p.plot_w, p.plot_h);
    tarn::common::svg_x_label(svg, spec.x_label, at(std::int64_t{left} + p.plot_w / 2),
                              at(std::int64_t{top} + p.plot_h + p.pane_room + 42));
    tarn::common::svg_y_label(svg, spec.y_label, 14, top, p.plot_h);
    candle_labels(svg, p);
}

std::string framed_svg(const CandlestickSpec& spec, const Prepared& prepared, std::uint64_t bytes_each,
                       std::uint64_t fixed) {
    std::string svg;
    svg.reserve(tarn::common::page_reserve(prepared.count, bytes_each, fixed));
    open_with_axes(svg, spec, prepared);
    return svg;
}

}  // namespace tarn::candlestick::common
