// The render input of every waterfall renderer, filled once per request by the
// family entry and only read afterwards. It owns its texts and lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/slope/common.h"
#include "services/plot/statistical/waterfall/variant.h"

namespace tarn::waterfall {

struct WaterfallSpec {
    std::string title;
    std::string sort_order = "none";
    std::vector<hover::HoverSlot> hover;  // slot i belongs to the bar whose data-idx is i
    std::vector<std::string> labels;
    std::vector<double> values;
    std::int32_t width = 900;  // used as given: no bounds
    std::int32_t height = 480;
    WaterfallVariant::Code variant = WaterfallVariant::Basic;
    bool gridlines = false;
    bool show_text = true;

    // What the shared page frame reads.
    slope::common::FrameInput frame() const { return {title, width, height, &hover}; }
};

}  // namespace tarn::waterfall
