// The candlestick family's page: the arm of the requested variant.
#pragma once

#include <string>

#include "services/plot/statistical/candlestick/spec.h"

namespace tarn::candlestick {

// The complete page, or the empty text when there is no candle (the shortest
// of labels, open, high, low and close is empty).
std::string render_candlestick_html(const CandlestickSpec& spec);

}  // namespace tarn::candlestick
