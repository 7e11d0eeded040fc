/*
 * Draws candles, a volume pane and five moving averages with a legend into one picture. It goes
 * through the steps of `framed_page` by hand, because the pane must claim its room in the prepared
 * data before the frame is written. The candles, pane and curves then all read that same adjusted
 * geometry.
 */
#include "services/plot/statistical/candlestick/indicators.h"

#include <array>

#include "kit/numfmt.h"
#include "services/plot/statistical/candlestick/averages.h"
#include "services/plot/statistical/candlestick/candles.h"
#include "services/plot/statistical/candlestick/common.h"
#include "services/plot/statistical/candlestick/frame.h"
#include "services/plot/statistical/candlestick/volume_pane.h"
#include "services/plot/statistical/common/moving_average.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::candlestick::indicators {
namespace {

using tarn::common::attr_i;

// `colour` is written into the attribute as it stands, so it must be plain text that needs no
// escaping.
struct Average {
    std::size_t window;
    std::string_view colour;
};

// In drawing order, top to bottom in the legend.
constexpr std::array<Average, 5> AVERAGES{{
    {5, "#64748b"},
    {10, "#3b82f6"},
    {20, "#06b6d4"},
    {40, "#22c55e"},
    {70, "#f97316"},
}};

}  // namespace

std::string render(const CandlestickSpec& spec) {
    std::optional<common::Prepared> prepared = common::prepare(spec);
    if (!prepared) return {};
    common::Prepared& p = *prepared;
    // The split is worked out and applied before any drawing; writing the frame earlier would
    // place its levels and labels for the unsplit plot.
    const common::PaneSplit split = common::split_for_pane(p, spec.volume.size(), 0.16);
    common::make_room(p, split);
    std::string svg = common::framed_svg(spec, p, 320, 8192);
    common::draw_candles(svg, p, 1.0);
    common::draw_volume_pane(svg, common::in_display_order(spec.volume, p), p, split.pane_h);

    const std::int64_t right = std::int64_t{p.margin_left} + p.plot_w;
    // The group holds the average curves as well as the legend rows, so a rule on its class
    // affects both.
    svg += R"(<g class="tw-legend">)";
    for (std::size_t k = 0; k < AVERAGES.size(); ++k) {
        const Average& a = AVERAGES[k];
        svg += R"(<path fill="none")";
        tarn::common::attr_raw(svg, "stroke", a.colour);
        svg += R"( stroke-width="1.6" stroke-linecap="round" opacity="0.92")";
        common::curve_d(svg, common::average_points(p, tarn::common::moving_average(p.close, a.window)), 0.8);
        svg += "/>";

        // Rows are 13 pixels apart: with a top margin of 40, the third row (k = 2) lies at 40 + 26
        // + 8 = 74.
        const std::int64_t y = std::int64_t{p.margin_top} + 13 * static_cast<std::int64_t>(k) + 8;
        svg += "<line";
        // The swatch runs 16 pixels, from 90 to 74 left of the plot's right edge, and the text
        // starts 4 pixels after it.
        attr_i(svg, "x1", kit::clamp_i32(right - 90));
        attr_i(svg, "y1", kit::clamp_i32(y));
        attr_i(svg, "x2", kit::clamp_i32(right - 74));
        attr_i(svg, "y2", kit::clamp_i32(y));
        tarn::common::attr_raw(svg, "stroke", a.colour);
        svg += R"( stroke-width="2.4"/><text)";
        attr_i(svg, "x", kit::clamp_i32(right - 70));
        // Text is placed by its baseline, so 3 pixels down brings it roughly level with the
        // swatch.
        attr_i(svg, "y", kit::clamp_i32(y + 3));
        svg += R"( font-family="Arial,sans-serif" font-size="8" fill="#334155">MA)";
        kit::put_uint(svg, a.window);
        svg += "</text>";
    }
    svg += "</g>";
    return common::finished_page(std::move(svg), spec);
}

}  // namespace tarn::candlestick::indicators
