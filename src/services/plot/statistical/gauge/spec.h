// The render input of every gauge style, filled once per request by the family
// entry and only read afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/gauge/variant.h"

namespace tarn::gauge {

// A run of the range with its own colour, from `start` to the next band's
// start (the last band to the end of the range).
struct GaugeBand {
    double start = 0;
    std::uint32_t colour = 0;  // 0xRRGGBB
};

struct GaugeInput {
    std::string title;
    std::vector<hover::HoverSlot> hover;  // the page's hover data, as the request gave it
    std::string label;
    std::vector<GaugeBand> bands;  // in range units; empty: the three default bands
    std::vector<double> history;   // earlier values, drawn by the sparkline style
    std::string base_style = "basic";
    double value = 0;
    double min_val = 0;
    double max_val = 100;
    double comparison = 0;
    std::int32_t width = 400;
    std::int32_t height = 300;
    GaugeVariant::Code style = GaugeVariant::Basic;
};

}  // namespace tarn::gauge
