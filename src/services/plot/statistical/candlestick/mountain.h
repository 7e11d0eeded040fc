// The mountain view: the closes as a line over a gradient area reaching down to
// the plot's bottom edge, with a dot on each close.
#pragma once

#include <string>

#include "services/plot/statistical/candlestick/spec.h"

namespace tarn::candlestick::mountain {

// The complete page, or the empty text when there is no candle.
std::string render(const CandlestickSpec& spec);

}  // namespace tarn::candlestick::mountain
