/*
 * Draws one bar per candle from the pixel of its high to the pixel of its low, inside the page
 * that framed_page builds around the callback. Opens and closes play no part, so the rising-candle
 * colour is used whichever way the price went.
 */
#include "services/plot/statistical/candlestick/range.h"

#include "kit/numfmt.h"
#include "services/plot/statistical/candlestick/candles.h"
#include "services/plot/statistical/candlestick/frame.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::candlestick::range {

using tarn::common::attr_i;

std::string render(const CandlestickSpec& spec) {
    return common::framed_page(spec, 160, [](std::string& svg, const common::Prepared& p) {
        for (std::size_t i = 0; i < p.count; ++i) {
            const std::int32_t top = p.y_of(p.high[i]);
            // A span of under 3 pixels, or an inverted one (low above high), is
            // drawn 2 pixels high at the high.
            const std::int64_t span = std::int64_t{p.y_of(p.low[i])} - top;
            svg += "<rect";
            common::data_attrs(svg, p, i);
            attr_i(svg, "x", kit::clamp_i32(std::int64_t{p.x_of(i)} - p.body_w / 2));
            attr_i(svg, "y", top);
            attr_i(svg, "width", p.body_w);
            // A high at pixel 100 and a low at 140 give a height of 40; a low at 101 gives 2, so a
            // candle without movement still shows.
            attr_i(svg, "height", span >= 3 ? kit::clamp_i32(span) : 2);
            svg += R"( rx="3")";
            tarn::common::attr_color(svg, "fill", p.up_color);
            svg += R"( fill-opacity="0.65"/>)";
        }
    });
}

}  // namespace tarn::candlestick::range
