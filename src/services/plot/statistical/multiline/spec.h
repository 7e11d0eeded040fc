// The render input of the multi-series line page, shared by its two producers:
// the multi-series entry and the line family's variant "multi". A record of
// read-only views: the producer owns every text and list and keeps them alive
// for the whole render call.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/decimate/decimator.h"

namespace tarn::multiline {

struct MultilineSpec {
    std::string_view title;
    std::string_view x_label;
    std::string_view y_label;
    std::string_view sort_order = "none";
    const std::vector<hover::HoverSlot>* hover_slots = nullptr;  // null: no slots
    std::span<const std::string> labels;                         // the x positions; their count is n
    std::span<const decimate::Series> series;                    // the lines, in input order
    std::span<const std::uint32_t> palette;                      // may be empty: the default palette
    std::int32_t width = 1100;
    std::int32_t height = 480;
    bool gridlines = false;
    bool show_points = true;
};

}  // namespace tarn::multiline
