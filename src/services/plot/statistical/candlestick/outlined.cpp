/*
 * Draws each candle as a wick followed by a translucent rounded body, inside the page that
 * framed_page builds around the callback. One colour, chosen from the open and close, is used for
 * the wick, the body's outline and its fill.
 */
#include "services/plot/statistical/candlestick/outlined.h"

#include "services/plot/statistical/candlestick/candles.h"
#include "services/plot/statistical/candlestick/frame.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::candlestick::outlined {

using tarn::common::attr_color;

std::string render(const CandlestickSpec& spec) {
    return common::framed_page(spec, 230, [](std::string& svg, const common::Prepared& p) {
        for (std::size_t i = 0; i < p.count; ++i) {
            const std::uint32_t colour = common::candle_color(p, p.open[i], p.close[i]);
            const std::int32_t cx = p.x_of(i);
            svg += "<line";  // the wick carries no tooltip
            common::wick_attrs(svg, p, cx, p.high[i], p.low[i], colour);
            // Ends the wick and starts the body, so the attributes that follow belong to the
            // rectangle. As the body is painted later at a fill opacity of 0.18, the wick stays
            // visible through it.
            svg += R"( stroke-width="1.2"/><rect)";
            common::data_attrs(svg, p, i);
            common::body_attrs(svg, common::body_rect(p, cx, p.open[i], p.close[i]));
            svg += R"( rx="2")";
            attr_color(svg, "fill", colour);
            svg += R"( fill-opacity="0.18")";
            attr_color(svg, "stroke", colour);
            svg += R"( stroke-width="1.6"/>)";
        }
    });
}

}  // namespace tarn::candlestick::outlined
