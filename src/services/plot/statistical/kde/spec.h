// The render input of every density variant: filled once per request by the
// family entry, read-only for the renderers. It owns its texts and lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/kde/variant.h"

namespace tarn::kde {

// One named series: the values of one category in request order.
struct Series {
    std::string name;
    std::vector<double> values;
};

struct KdeSpec {
    std::string title;
    std::string x_label;
    std::string y_label;                        // "Density" for the one-dimensional variants when the request has none
    std::string sort_order = "none";            // read through ordered_series
    std::vector<hover::HoverSlot> hover;        // slot i belongs to the mark with data-idx i
    std::vector<Series> series;                 // in order of first appearance of their category
    std::vector<double> y;                      // every y value, ungrouped, in request order
    std::vector<std::vector<double>> y_series;  // y grouped like `series`, or empty
    std::vector<std::uint32_t> palette;         // may be empty: each renderer has its fallback
    double bandwidth = 0.0;                     // 0 or less: the automatic bandwidth
    std::size_t grid_points = 80;               // x positions of every curve; renderers raise it to their floor
    std::int64_t bins = 0;                      // histogram bin count; below 11 gives 10
    std::int32_t width = 900;
    std::int32_t height = 420;
    std::uint8_t fill_opacity = 50;  // alpha of the filled areas, out of 255
    KdeVariant::Code variant = KdeVariant::Basic;
    bool gridlines = false;
    bool filled = true;
};

}  // namespace tarn::kde
