// The render input of every box-plot variant: filled once per request by the
// family entry, read-only for the renderers. It owns its texts and lists
// (moved from the parsed request or built by the entry), so nothing of the
// request has to outlive the fill.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/statistical/boxplot/variant.h"

namespace tarn::boxplot {

struct BoxplotSpec {
    std::string title;
    std::string x_label;
    std::string y_label;
    std::string sort_order = "none";
    std::vector<hover::HoverSlot> hover_slots;
    std::vector<std::string> labels;  // the category of each value, by position
    // The same as numbered texts, when the request handed them over so
    // (`labels` is then empty): the categories are found without comparing
    // the texts of every value.
    chart_input::NumberedTexts numbered_labels;
    std::vector<double> values;
    std::vector<std::vector<double>> series;  // as the request gave it (grouped boxes read it)
    std::vector<std::string> series_names;
    std::vector<std::uint32_t> palette;  // may be empty: the default palette is drawn
    double jitter = 0.35;                // sideways spread of drawn points
    std::uint64_t boxen_depth = 4;       // letter-value levels, before their clamp
    double fill_opacity_real = 0.28;
    double box_stroke_width = 1.6;
    std::int32_t width = 900;
    std::int32_t height = 500;
    BoxplotVariant::Code variant = BoxplotVariant::Basic;
    bool gridlines = false;
    bool notch = false;
    bool show_points = false;
    bool show_text = false;

    std::size_t label_count() const { return numbered_labels.empty() ? labels.size() : numbered_labels.size(); }
};

}  // namespace tarn::boxplot
