// The candlestick page for long price series on the fast call path: one empty
// wick and body per candle placed horizontally, the prices of every candle as
// packed 16-bit values in base64, and a page script that sets each candle's
// vertical geometry and colour in the browser. The page also installs
// `window['tw_apply_{N}'](idx, vals)`, through which a host repaints chosen
// candles with new values in the page's scaled units.
#pragma once

#include <string>
#include <string_view>

#include "services/records/fast_route_records.h"

namespace tarn::candlestick {

// Candles for the first min(len open, high, low, close) entries; the value
// range spans every element of the four runs (NaN skipped; an infinite value
// or no number at all gives the range 0 to 0). Reads only the width and height
// of `opts`; the labels are not drawn. Never fails.
std::string render_candlestick_family_native(std::string_view title, records::Texts labels, records::Run open,
                                             records::Run high, records::Run low, records::Run close,
                                             const records::NativeChartOpts& opts);

// The packed candles alone (8 bytes a candle: open, high, low and close as
// signed 16-bit little-endian), each value ((v - lo) * plot_h) / range,
// limited to -32768..32767 and truncated (NaN 0); in parallel pieces from
// PARALLEL_PACK_FROM candles, byte for byte the one-pass result.
std::string pack_candles(records::Run open, records::Run high, records::Run low, records::Run close, double lo,
                         double range, std::int64_t plot_h);

}  // namespace tarn::candlestick
