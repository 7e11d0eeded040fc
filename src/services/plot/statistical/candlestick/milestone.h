// The story view: faded candles under two smoothed averages of the close (4
// and 12 candles), with up to four peaks of the short average marked by a
// ring, a stem and the close at that candle.
#pragma once

#include <string>

#include "services/plot/statistical/candlestick/spec.h"

namespace tarn::candlestick::milestone {

// The complete page, or the empty text when there is no candle.
std::string render(const CandlestickSpec& spec);

}  // namespace tarn::candlestick::milestone
