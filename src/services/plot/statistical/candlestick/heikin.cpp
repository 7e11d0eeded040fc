/*
 * Draws the smoothed series from `heikin_ashi` as candles on the shared frame. The series is
 * computed once per page, then each candle takes its position from the prepared data and its wick,
 * body and colour from the smoothed values.
 */
#include "services/plot/statistical/candlestick/heikin.h"

#include "services/plot/statistical/candlestick/candles.h"
#include "services/plot/statistical/candlestick/frame.h"
#include "services/plot/statistical/candlestick/heikin_ashi.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::candlestick::heikin {

using tarn::common::attr_color;

std::string render(const CandlestickSpec& spec) {
    return common::framed_page(spec, 220, [](std::string& svg, const common::Prepared& p) {
        const common::HeikinAshi ha = common::heikin_ashi(p);
        for (std::size_t i = 0; i < p.count; ++i) {
            // The smoothed pair decides the colour, so a candle can be drawn as rising while its
            // tooltip shows a close below the open.
            const std::uint32_t colour = common::candle_color(p, ha.open[i], ha.close[i]);
            const std::int32_t cx = p.x_of(i);
            svg += "<line";
            common::data_attrs(svg, p, i);  // the candle's own prices
            common::wick_attrs(svg, p, cx, ha.high[i], ha.low[i], colour);
            svg += R"( stroke-width="1.2"/><rect)";
            common::data_attrs(svg, p, i);
            common::body_attrs(svg, common::body_rect(p, cx, ha.open[i], ha.close[i]));
            svg += R"( rx="2")";
            attr_color(svg, "fill", colour);
            attr_color(svg, "stroke", colour);
            svg += R"( stroke-width="1"/>)";
        }
    });
}

}  // namespace tarn::candlestick::heikin
