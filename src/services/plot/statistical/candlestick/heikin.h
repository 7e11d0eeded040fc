// Heikin-Ashi candles: the smoothed series drawn as candles with rounded
// bodies; the tooltips keep the candle's own prices.
#pragma once

#include <string>

#include "services/plot/statistical/candlestick/spec.h"

namespace tarn::candlestick::heikin {

// The complete page, or the empty text when there is no candle.
std::string render(const CandlestickSpec& spec);

}  // namespace tarn::candlestick::heikin
