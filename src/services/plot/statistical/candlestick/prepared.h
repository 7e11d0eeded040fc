// The candle series every candlestick variant draws from: the candles in
// display order, the padded price range, the plot rectangle, the candle slot
// and body widths and the two candle colours, with the coordinate rules that
// turn a candle number and a price into pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/plot/statistical/candlestick/spec.h"

namespace tarn::candlestick::common {

inline constexpr std::uint32_t DEFAULT_UP = 0x22c55e;
inline constexpr std::uint32_t DEFAULT_DOWN = 0xef4444;

struct Prepared {
    std::vector<std::string> labels;  // one per candle, in display order
    std::vector<double> open;
    std::vector<double> high;
    std::vector<double> low;
    std::vector<double> close;
    std::size_t count = 0;  // candles drawn, at least 1
    double y_min = 0;       // padded price range
    double y_max = 0;
    double y_span = 1;  // max(y_max - y_min, 1)
    double slot_w = 0;  // horizontal room of one candle
    std::int32_t margin_left = 68;
    std::int32_t margin_top = 38;
    std::int32_t margin_bottom = 52;
    std::int32_t margin_right = 20;
    std::int32_t plot_w = 0;
    std::int32_t plot_h = 0;  // a variant with a lower pane shortens it in its own copy
    // The room a lower pane takes under the plot, its gap included: the
    // candle labels and the x axis title go below it, clear of its bars.
    std::int32_t pane_room = 0;
    std::int32_t body_w = 3;  // 3 to 20
    std::uint32_t up_color = DEFAULT_UP;
    std::uint32_t down_color = DEFAULT_DOWN;
    // Entry k is the request's candle at place k: series that travel with the
    // candles (the volumes) are put in display order through it.
    std::vector<std::size_t> order;

    // Centre x pixel of candle i.
    std::int32_t x_of(std::size_t i) const;
    // Y pixel of price v: y_min on the plot's bottom edge, y_min + y_span on
    // its top edge; NaN on the top edge.
    std::int32_t y_of(double v) const;
    // The plot's bottom edge.
    std::int32_t bottom() const;
};

// The record for `spec`, or nothing when no candle can be drawn (the shortest
// of labels, open, high, low and close is empty).
std::optional<Prepared> prepare(const CandlestickSpec& spec);

// `values` in display order: entry k is values[order[k]]; a list shorter than
// the candles gives an empty list.
std::vector<double> in_display_order(const std::vector<double>& values, const Prepared& prepared);

}  // namespace tarn::candlestick::common
