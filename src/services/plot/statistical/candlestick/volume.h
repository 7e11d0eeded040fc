// Candles over a volume pane of 22 % of the plot height.
#pragma once

#include <string>

#include "services/plot/statistical/candlestick/spec.h"

namespace tarn::candlestick::volume {

// The complete page, or the empty text when there is no candle.
std::string render(const CandlestickSpec& spec);

}  // namespace tarn::candlestick::volume
