// Hollow candles: a rising candle has a white body outlined in its colour, a
// falling one a solid body.
#pragma once

#include <string>

#include "services/plot/statistical/candlestick/spec.h"

namespace tarn::candlestick::hollow {

// The complete page, or the empty text when there is no candle.
std::string render(const CandlestickSpec& spec);

}  // namespace tarn::candlestick::hollow
