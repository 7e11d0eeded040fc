// The close-price line: one line through the closes and a marker on each close
// that carries the candle's tooltip.
#pragma once

#include <string>

#include "services/plot/statistical/candlestick/spec.h"

namespace tarn::candlestick::line {

// The complete page, or the empty text when there is no candle.
std::string render(const CandlestickSpec& spec);

}  // namespace tarn::candlestick::line
