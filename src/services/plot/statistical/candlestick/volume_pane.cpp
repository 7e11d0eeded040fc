/*
 * Lays out and draws the volume strip by passing sizes along: the split is worked out from the
 * full plot height, written into the shared Prepared, and the bars are then placed from the
 * shortened height. Drawing before the plot is shortened would put the strip too low, and
 * splitting again afterwards would take a second share off the plot.
 */
#include "services/plot/statistical/candlestick/volume_pane.h"

#include "kit/numfmt.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/value_floor.h"

namespace tarn::candlestick::common {
namespace {

using tarn::common::attr_i;

constexpr std::int32_t PANE_GAP = 10;  // between the plot's bottom edge and the pane

}  // namespace

PaneSplit split_for_pane(const Prepared& p, std::size_t volumes, double share) {
    std::int32_t pane_h = 0;
    std::int64_t plot_h = p.plot_h;
    if (volumes >= p.count) {
        // With plot_h 400 and share 0.25 the pane takes 100 and the plot keeps 400 - 100 - 10 =
        // 290.
        pane_h = kit::sat_i32(static_cast<double>(p.plot_h) * share);
        plot_h = plot_h - pane_h - PANE_GAP;
    }
    return {pane_h, kit::clamp_i32(plot_h < 10 ? 10 : plot_h)};
}

void make_room(Prepared& p, const PaneSplit& split) {
    p.plot_h = split.plot_h;
    p.pane_room = split.pane_h < 1 ? 0 : kit::clamp_i32(std::int64_t{split.pane_h} + PANE_GAP);
}

void draw_volume_pane(std::string& svg, const std::vector<double>& volumes, const Prepared& p, std::int32_t pane_h) {
    const std::size_t n = p.count;
    if (pane_h < 1 || volumes.size() < n) return;
    double vmax = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        if (volumes[i] > vmax) vmax = volumes[i];  // NaN never wins
    }
    // Volumes that are all zero leave vmax at 0.0, and it divides each bar's volume below, so it
    // goes through the floor first.
    vmax = tarn::common::floored_top(vmax, 0.0, 1.0, pane_h);

    const std::int64_t top = std::int64_t{p.margin_top} + p.plot_h + PANE_GAP;
    const std::int64_t floor = top + pane_h;
    svg += "<line";
    attr_i(svg, "x1", p.margin_left);
    attr_i(svg, "y1", kit::clamp_i32(top));
    attr_i(svg, "x2", kit::clamp_i32(std::int64_t{p.margin_left} + p.plot_w));
    attr_i(svg, "y2", kit::clamp_i32(top));
    svg += R"( stroke="#e5e7eb" stroke-width="0.6"/>)";
    for (std::size_t i = 0; i < n; ++i) {
        const double v = volumes[i] > 0.0 ? volumes[i] : 0.0;  // negative and NaN as 0
        const std::int32_t converted = kit::sat_i32(v / vmax * static_cast<double>(pane_h));
        // With vmax 200 and pane_h 100, a volume of 50 stands 25 high; a volume of 0 is raised to
        // 1, so its candle still has a bar.
        const std::int32_t h = converted < 1 ? 1 : converted;
        // An unchanged price counts as up; a NaN open or close compares false and takes the down
        // colour.
        const std::uint32_t colour = p.close[i] >= p.open[i] ? p.up_color : p.down_color;
        svg += "<rect";
        tarn::common::attr_index(svg, "data-idx", i);
        tarn::common::attr_text(svg, "data-lbl", p.labels[i]);
        tarn::common::attr_f2(svg, "data-kv-Volume", v);
        attr_i(svg, "x", kit::clamp_i32(std::int64_t{p.x_of(i)} - p.body_w / 2));
        attr_i(svg, "y", kit::clamp_i32(floor - h));
        attr_i(svg, "width", p.body_w);
        attr_i(svg, "height", h);
        tarn::common::attr_color(svg, "fill", colour);
        svg += R"( fill-opacity="0.55"/>)";
    }
}

}  // namespace tarn::candlestick::common
