/*
 * Draws opaque candles over the shared frame, leaving the empty-input test and the closing of the
 * page to `framed_page`.
 */
#include "services/plot/statistical/candlestick/basic.h"

#include "services/plot/statistical/candlestick/candles.h"
#include "services/plot/statistical/candlestick/frame.h"

namespace tarn::candlestick::basic {

std::string render(const CandlestickSpec& spec) {
    return common::framed_page(spec, 220,
                               [](std::string& svg, const common::Prepared& p) { common::draw_candles(svg, p, 1.0); });
}

}  // namespace tarn::candlestick::basic
