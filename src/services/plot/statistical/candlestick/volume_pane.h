// The volume pane: a strip of bars under a shortened price plot, one bar per
// candle in the candle's colour, its height proportional to the candle's
// traded volume.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/statistical/candlestick/prepared.h"

namespace tarn::candlestick::common {

// The pane height a variant gives a share of the plot height, and the price
// plot's height after it: shortened by the pane and a 10-pixel gap when the
// volumes cover every candle, at least 10 either way. Sums in 64 bits, held
// to the 32-bit range.
struct PaneSplit {
    std::int32_t pane_h;
    std::int32_t plot_h;
};
PaneSplit split_for_pane(const Prepared& prepared, std::size_t volumes, double share);

// Shortens the plot of `prepared` to the split's and, when the pane is drawn,
// gives its room under the plot to the texts that follow it down.
void make_room(Prepared& prepared, const PaneSplit& split);

// Appends the separator and the bars below the plot of `prepared` (whose
// `plot_h` is already the shortened one); `volumes` in display order. Nothing
// when `pane_h` is below 1 or there are fewer volumes than candles.
void draw_volume_pane(std::string& svg, const std::vector<double>& volumes, const Prepared& prepared,
                      std::int32_t pane_h);

}  // namespace tarn::candlestick::common
