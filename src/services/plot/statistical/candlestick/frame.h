// The chart frame every candlestick variant draws into: the opened
// picture with its background, the title, nine price levels with grid lines
// and labels, the axis lines and titles, and the candle labels.
#pragma once

#include <cstdint>
#include <string>

#include "services/plot/statistical/candlestick/prepared.h"
#include "services/plot/statistical/candlestick/spec.h"

namespace tarn::candlestick::common {

// Appends the root svg start tag and the frame for the plot of `prepared`
// (its `plot_h` may have been shortened by the caller).
void open_with_axes(std::string& svg, const CandlestickSpec& spec, const Prepared& prepared);

// A new picture text, reserved for `bytes_each` bytes per candle plus
// `fixed`, holding the frame.
std::string framed_svg(const CandlestickSpec& spec, const Prepared& prepared, std::uint64_t bytes_each,
                       std::uint64_t fixed = 4096);

// A price level's label: 1000 or more as an integer (truncated, held to the
// 32-bit range), anything smaller, negatives included, in two decimals.
void put_price_label(std::string& out, double value);

}  // namespace tarn::candlestick::common
