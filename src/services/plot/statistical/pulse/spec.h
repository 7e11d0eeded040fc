// The render input of the pulse renderers: filled once per request by the
// family entry, read-only for the renderers. It owns its texts and lists
// (moved from the parsed request).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/pulse/variant.h"

namespace tarn::pulse {

struct PulseSpec {
    std::string title;
    std::vector<hover::HoverSlot> hover;  // slot i belongs to the mark of item i
    std::vector<std::string> labels;      // label of item i
    std::vector<double> values;           // value of item i
    std::vector<std::uint32_t> palette;   // may be empty: the default palette is drawn
    double inner_radius = 60;             // cap of the inner guide circle
    std::int32_t width = 560;
    std::int32_t height = 560;
    PulseVariant::Code variant = PulseVariant::Radial;
    bool show_labels = true;
};

}  // namespace tarn::pulse
