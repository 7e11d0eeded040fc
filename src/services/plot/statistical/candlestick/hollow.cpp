/*
 * Draws each candle as a wick followed by a body whose fill depends on its direction. The wick
 * comes first, so the body painted over it hides the stretch between open and close.
 */
#include "services/plot/statistical/candlestick/hollow.h"

#include "services/plot/statistical/candlestick/candles.h"
#include "services/plot/statistical/candlestick/frame.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::candlestick::hollow {

using tarn::common::attr_color;

std::string render(const CandlestickSpec& spec) {
    return common::framed_page(spec, 240, [](std::string& svg, const common::Prepared& p) {
        for (std::size_t i = 0; i < p.count; ++i) {
            const std::uint32_t colour = common::candle_color(p, p.open[i], p.close[i]);
            const std::int32_t cx = p.x_of(i);
            svg += "<line";
            common::data_attrs(svg, p, i);
            common::wick_attrs(svg, p, cx, p.high[i], p.low[i], colour);
            svg += R"( stroke-width="1.4"/><rect)";
            common::data_attrs(svg, p, i);
            common::body_attrs(svg, common::body_rect(p, cx, p.open[i], p.close[i]));
            if (p.close[i] >= p.open[i]) {  // rising; false when either is NaN
                // Filled with white and not left unfilled, since the wick would otherwise show
                // through the body.
                svg += R"( fill="#ffffff")";
                attr_color(svg, "stroke", colour);
                svg += R"( stroke-width="1.5")";
            } else {
                // A candle with a NaN open or close lands here with the falling colour, in step
                // with `candle_color`, which fails its test too.
                attr_color(svg, "fill", colour);
            }
            svg += "/>";
        }
    });
}

}  // namespace tarn::candlestick::hollow
