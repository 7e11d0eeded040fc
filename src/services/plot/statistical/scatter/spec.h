// The render input of every scatter variant: filled once per request by the
// family entry, read-only for the renderers. It owns its texts and lists
// (moved from the parsed request or built by the entry).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/decimate/decimator.h"
#include "services/plot/statistical/scatter/variant.h"

namespace tarn::scatter {

// One named series of the wide form: "S1", "S2", ... when the request names none.
using NamedSeries = decimate::Series;

struct ScatterSpec {
    std::string title;
    std::string x_label;
    std::string y_label;
    std::string sort_order = "none";
    std::vector<hover::HoverSlot> hover_slots;
    std::string legend_position = "none";
    std::vector<double> x;
    std::vector<double> y;
    std::vector<std::string> categories;  // `categories`, else the colour groups
    std::vector<std::string> categories2;
    std::vector<std::string> labels;
    std::vector<double> color_values;
    std::vector<std::string> symbols;
    std::vector<std::uint32_t> palette;  // may be empty: the default palette is drawn
    std::string symbol = "circle";
    std::string regression_type = "linear";
    std::vector<NamedSeries> series;
    double point_size = 5.0;
    double stroke_width = 1.0;
    double min_size = 4.0;
    double max_size = 18.0;
    std::int32_t width = 900;
    std::int32_t height = 500;
    std::uint32_t color_hex = 0;  // 0: not given
    std::uint32_t color_low = 0x636efa;
    std::uint32_t color_high = 0xf43f5e;
    ScatterVariant::Code variant = ScatterVariant::Basic;
    bool gridlines = false;
    bool show_values = false;
};

}  // namespace tarn::scatter
