// The render input of the circos page: filled once per request by the family
// entry, read-only for the renderer.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"

namespace tarn::circos {

// A named series: one number per item.
using NamedSeries = std::pair<std::string, std::vector<double>>;

struct CircosSpec {
    std::string title;
    std::vector<hover::HoverSlot> hj;         // the request's hover data (the page builds its own)
    std::vector<std::string> labels;          // the items
    std::vector<std::string> categories;      // the cluster of each item
    std::vector<NamedSeries> bar_series;      // series 0 the plays, series 1 the listeners
    std::vector<std::string> axes;            // the listener age groups
    std::vector<std::vector<double>> matrix;  // row i: item i's plays per age group
    std::vector<std::int32_t> edges_i;        // one end of each link
    std::vector<std::int32_t> edges_j;        // the other end
    std::vector<std::uint32_t> pal;           // may be empty: the default palette is drawn
    std::int32_t w = 960;
    std::int32_t h = 960;
};

}  // namespace tarn::circos
