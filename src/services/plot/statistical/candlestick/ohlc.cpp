/*
 * Draws each candle as a vertical stem with two ticks, inside the page that framed_page builds
 * around the callback. The stem is written first and alone gets the candle's data attributes; the
 * ticks share its centre x, colour and stroke width, so the three lines read as one mark.
 */
#include "services/plot/statistical/candlestick/ohlc.h"

#include "kit/numfmt.h"
#include "services/plot/statistical/candlestick/candles.h"
#include "services/plot/statistical/candlestick/frame.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::candlestick::ohlc {
namespace {

using tarn::common::attr_i;

// A price tick from x1 to x2 at y, ` stroke-width="1.6"/>` closing it.
void tick(std::string& svg, std::int32_t x1, std::int32_t x2, std::int32_t y, std::uint32_t colour) {
    svg += "<line";
    attr_i(svg, "x1", x1);
    attr_i(svg, "y1", y);
    attr_i(svg, "x2", x2);
    attr_i(svg, "y2", y);
    tarn::common::attr_color(svg, "stroke", colour);
    svg += R"( stroke-width="1.6"/>)";
}

}  // namespace

std::string render(const CandlestickSpec& spec) {
    return common::framed_page(spec, 240, [](std::string& svg, const common::Prepared& p) {
        const std::int32_t half = p.body_w / 2;
        // Ticks are 2 to 10 pixels long, as body_w runs from 3 to 20: a body of 3 halves to 1 and
        // gives 2, a body of 20 gives 10.
        const std::int32_t length = half < 3 ? 2 : half;
        for (std::size_t i = 0; i < p.count; ++i) {
            const std::uint32_t colour = common::candle_color(p, p.open[i], p.close[i]);
            const std::int32_t cx = p.x_of(i);
            svg += "<line";
            common::data_attrs(svg, p, i);
            common::wick_attrs(svg, p, cx, p.high[i], p.low[i], colour);
            svg += R"( stroke-width="1.6"/>)";
            // The sum is done in 64 bits and then limited, so a centre near the 32-bit edge can't
            // overflow.
            tick(svg, kit::clamp_i32(std::int64_t{cx} - length), cx, p.y_of(p.open[i]), colour);
            tick(svg, cx, kit::clamp_i32(std::int64_t{cx} + length), p.y_of(p.close[i]), colour);
        }
    });
}

}  // namespace tarn::candlestick::ohlc
