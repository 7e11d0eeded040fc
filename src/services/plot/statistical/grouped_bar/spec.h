// The render input of the grouped and stacked bar renderer: several named
// series over one list of categories. It borrows every text and list from its
// caller (the two builders, or the bar family's "grouped" and "stacked"
// variants) for the duration of one call.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/bar/common.h"

namespace tarn::grouped_bar {

using bar::NamedSeries;

struct GroupedBarSpec {
    std::string_view title;
    std::string_view x_label;                              // empty: no axis title
    std::string_view y_label;                              // empty: no axis title
    std::string_view sort_order = "none";                  // category order keyword
    const std::vector<hover::HoverSlot>* hover = nullptr;  // slot k for the mark of data-idx k; null: none
    std::string_view legend_position = "none";             // "" or "none": no legend; any other word: right of the plot
    std::span<const std::string> labels;                   // the categories
    std::span<const NamedSeries> series;                   // value k of a series belongs to category k
    std::span<const std::uint32_t> palette;                // series colours; empty: the default palette
    std::int32_t width = 1100;                             // used as given, also when negative
    std::int32_t height = 480;
    std::uint32_t value_label_min_px = 16;  // shortest bar, in whole pixels, that gets a value label
    char orientation = 'v';                 // 'h': bars run rightward from the left edge
    bool gridlines = false;
    bool stacked = false;      // stacked bars, else side by side
    bool show_values = false;  // value labels on grouped bars
};

}  // namespace tarn::grouped_bar
