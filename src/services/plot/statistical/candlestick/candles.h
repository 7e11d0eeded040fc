// Candle marks: the tooltip attributes of a candle, the candle geometry the
// candle-drawing variants share (colour and body rectangle), and the plain
// candles of the basic, volume, milestone and indicators variants.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "services/plot/statistical/candlestick/prepared.h"

namespace tarn::candlestick::common {

// ` data-idx="i" data-lbl="…" data-kv-Open="…" data-kv-High="…"
// data-kv-Low="…" data-kv-Close="…"`: the index, the escaped label and the
// four prices in two decimals (NaN as 0.00).
void data_attrs(std::string& svg, const Prepared& prepared, std::size_t i);

// The rising colour when open <= close, else the falling one (also when
// either is NaN).
std::uint32_t candle_color(const Prepared& prepared, double open, double close);

// ` x1="cx" y1="…" x2="cx" y2="…" stroke="#…"`: a wick from the pixel of
// `high` to that of `low`.
void wick_attrs(std::string& svg, const Prepared& prepared, std::int32_t cx, double high, double low,
                std::uint32_t colour);

struct BodyRect {
    std::int32_t x;
    std::int32_t y;
    std::int32_t width;
    std::int32_t height;  // at least 1
};
// The body of a candle centred on `cx` between the pixels of `open` and `close`.
BodyRect body_rect(const Prepared& prepared, std::int32_t cx, double open, double close);
// ` x="…" y="…" width="…" height="…"`.
void body_attrs(std::string& svg, const BodyRect& body);

// The points value of a line through the closes: "x,y x,y …" with the
// candle centres and the close pixels.
void close_points(std::string& svg, const Prepared& prepared);

// One wick and one body per candle; `opacity` is held to 0..1 (NaN as 0).
void draw_candles(std::string& svg, const Prepared& prepared, double opacity);

}  // namespace tarn::candlestick::common
