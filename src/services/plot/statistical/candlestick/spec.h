// The render input of every candlestick variant: filled once per request by
// the family entry, read-only for the renderers. It owns its texts and lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"

namespace tarn::candlestick {

struct CandlestickSpec {
    std::string title;
    std::string x_label;
    std::string y_label;
    std::string sort_order = "none";
    std::vector<hover::HoverSlot> hover_slots;  // slot i belongs to the marks drawn with data-idx i
    std::vector<std::string> labels;            // one per candle, after down-sampling
    std::vector<double> open;                   // prices per candle, after down-sampling
    std::vector<double> high;
    std::vector<double> low;
    std::vector<double> close;
    std::vector<double> volume;          // traded volume per candle, after down-sampling
    std::vector<std::uint32_t> palette;  // the first two colours, when there are two, colour rises and falls
    std::int32_t width = 1100;
    std::int32_t height = 500;
    std::uint8_t variant = 0;  // row of the variant table
    bool gridlines = false;
};

}  // namespace tarn::candlestick
