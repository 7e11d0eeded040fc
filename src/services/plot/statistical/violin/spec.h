// The render input of every violin variant: filled once per request by the
// family entry, read-only for the renderers. It owns its texts and lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/chart_input/types.h"
#include "services/plot/statistical/violin/variant.h"

namespace tarn::violin {

struct ViolinSpec {
    std::string title;
    std::string x_label;
    std::string y_label;
    std::string sort_order = "none";
    std::vector<hover::HoverSlot> hover_slots;
    std::vector<std::string> labels;  // the group of each value, by position
    // The same as numbered texts, when the request handed them over so
    // (`labels` is then empty).
    chart_input::NumberedTexts numbered_labels;
    std::vector<double> values;
    std::vector<std::uint32_t> palette;  // may be empty: the default palette is drawn
    double bandwidth = 1.0;              // factor on every group's automatic bandwidth
    double fill_opacity_real = 0.55;
    double box_stroke_width = 1.4;
    double jitter = 0.35;
    std::uint64_t kde_steps = 32;  // every density curve has kde_steps + 1 points
    std::int32_t width = 900;
    std::int32_t height = 500;
    ViolinVariant::Code variant = ViolinVariant::Box;
    bool gridlines = false;
};

}  // namespace tarn::violin
