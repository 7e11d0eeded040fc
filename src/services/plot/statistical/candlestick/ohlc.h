// OHLC bars: a bar from low to high per candle, a tick to the left at the open
// and a tick to the right at the close, without a body.
#pragma once

#include <string>

#include "services/plot/statistical/candlestick/spec.h"

namespace tarn::candlestick::ohlc {

// The complete page, or the empty text when there is no candle.
std::string render(const CandlestickSpec& spec);

}  // namespace tarn::candlestick::ohlc
