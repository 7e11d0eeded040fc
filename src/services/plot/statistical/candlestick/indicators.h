// The technical view: full candles, the volume pane when there are volumes,
// and five smoothed moving averages of the close with their legend.
#pragma once

#include <string>

#include "services/plot/statistical/candlestick/spec.h"

namespace tarn::candlestick::indicators {

// The complete page, or the empty text when there is no candle.
std::string render(const CandlestickSpec& spec);

}  // namespace tarn::candlestick::indicators
