// Heikin-Ashi candles: the smoothed open, high, low and close series the
// Heikin-Ashi variant draws in place of the prices.
#pragma once

#include <vector>

#include "services/plot/statistical/candlestick/prepared.h"

namespace tarn::candlestick::common {

struct HeikinAshi {
    std::vector<double> open;
    std::vector<double> high;
    std::vector<double> low;
    std::vector<double> close;
};

// close = (((o + h) + l) + c) / 4; open = the mean of the first candle's open
// and close, then of the previous candle's smoothed open and close; high and
// low the extremes of the candle's own and its smoothed open and close, where
// a NaN operand gives way to the other. A NaN price makes its smoothed close
// NaN and with it every later smoothed open.
HeikinAshi heikin_ashi(const Prepared& prepared);

}  // namespace tarn::candlestick::common
