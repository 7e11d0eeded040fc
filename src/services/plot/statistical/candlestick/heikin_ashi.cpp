/*
 * Computes the smoothed series in one forward pass, because each open after the first needs the
 * previous candle's results.
 */
#include "services/plot/statistical/candlestick/heikin_ashi.h"

#include <cmath>

namespace tarn::candlestick::common {

HeikinAshi heikin_ashi(const Prepared& p) {
    const std::size_t n = p.count;
    HeikinAshi ha;
    ha.open.resize(n);
    ha.high.resize(n);
    ha.low.resize(n);
    ha.close.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double o = p.open[i];
        const double h = p.high[i];
        const double l = p.low[i];
        const double c = p.close[i];
        ha.close[i] = (((o + h) + l) + c) * 0.25;
        ha.open[i] = i == 0 ? (o + c) * 0.5 : (ha.open[i - 1] + ha.close[i - 1]) * 0.5;
        // Open and close must be set first. Prices 10, 14, 8, 12 in candle 0 give close 11, open
        // 11, high 14, low 8.
        ha.high[i] = std::fmax(std::fmax(h, ha.open[i]), ha.close[i]);
        ha.low[i] = std::fmin(std::fmin(l, ha.open[i]), ha.close[i]);
    }
    return ha;
}

}  // namespace tarn::candlestick::common
