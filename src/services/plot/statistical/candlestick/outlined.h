// Outlined candles: a thin wick and a rounded body outlined in the candle
// colour and filled with it faintly.
#pragma once

#include <string>

#include "services/plot/statistical/candlestick/spec.h"

namespace tarn::candlestick::outlined {

// The complete page, or the empty text when there is no candle.
std::string render(const CandlestickSpec& spec);

}  // namespace tarn::candlestick::outlined
