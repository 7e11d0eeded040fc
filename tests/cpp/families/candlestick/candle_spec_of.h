// Test helper for the candlestick family: render inputs from plain lists.
#pragma once

#include <string>
#include <vector>

#include "services/plot/statistical/candlestick/spec.h"

namespace tarn_test {

inline std::vector<std::string> day_labels(std::size_t n) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back("D" + std::to_string(i));
    return out;
}

// Candles D0, D1, ... of the given prices; the shortest list sets the count.
inline tarn::candlestick::CandlestickSpec candle_spec(std::vector<double> open, std::vector<double> high,
                                                      std::vector<double> low, std::vector<double> close) {
    tarn::candlestick::CandlestickSpec s;
    s.labels = day_labels(close.size());
    s.open = std::move(open);
    s.high = std::move(high);
    s.low = std::move(low);
    s.close = std::move(close);
    return s;
}

// n candles with every price at `price`.
inline tarn::candlestick::CandlestickSpec flat_candles(std::size_t n, double price) {
    const std::vector<double> p(n, price);
    return candle_spec(p, p, p, p);
}

// Five candles of the default size, lows 90 and highs 110 (price range 88.4
// to 111.6 after padding), opens and closes given.
inline tarn::candlestick::CandlestickSpec five_candles(std::vector<double> open, std::vector<double> close) {
    return candle_spec(std::move(open), std::vector<double>(5, 110), std::vector<double>(5, 90), std::move(close));
}

}  // namespace tarn_test
