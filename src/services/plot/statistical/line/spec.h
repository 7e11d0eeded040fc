// The render input of every line variant: filled once per request by the
// family entry, read-only for the renderers. It owns its texts and lists
// (moved from the parsed request or built by the entry), so nothing of the
// request has to outlive the fill.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/decimate/decimator.h"
#include "services/plot/statistical/line/variant.h"

namespace tarn::line {

// One named series of a multi-series request.
using NamedSeries = decimate::Series;

struct LineSpec {
    std::string title;
    std::string x_label;
    std::string y_label;
    std::string sort_order = "none";
    std::string legend_position = "none";
    std::vector<hover::HoverSlot> hover_slots;
    std::vector<std::uint32_t> palette;  // may be empty: the default palette is drawn
    std::vector<std::string> labels;     // one label per value
    std::vector<double> values;          // the single series
    std::vector<NamedSeries> series;     // the series of a multi-series request
    std::vector<std::string> x_labels;   // the shared x positions of the series
    std::string step_shape = "hv";
    std::string dash_pattern = "auto";
    double spline_tension = 0.5;
    double fill_opacity = 0.3;
    double stroke_width = 2.0;
    double gap_threshold = NAN;  // not finite: no threshold
    std::uint64_t spark_cols = 3;
    std::int32_t width = 900;
    std::int32_t height = 480;
    std::uint32_t color_hex = 0;  // 0: the renderer's default colour
    std::int32_t marker_size = 4;
    std::int32_t spark_cell_h = 60;
    std::int32_t spark_cell_w = 220;
    LineVariant::Code variant = LineVariant::Basic;
    bool gridlines = false;
    bool show_points = false;
    bool stack_fill = false;
};

}  // namespace tarn::line
