// The render input of the slope family, filled once per request by the family
// entry and only read afterwards. It owns its texts and lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/slope/variant.h"

namespace tarn::slope {

struct SlopeSpec {
    std::string title;
    std::string sort_order = "none";
    std::vector<hover::HoverSlot> hover;  // slot i goes with the mark whose data-idx is i
    std::vector<std::string> labels;
    std::vector<double> left;
    std::vector<double> right;
    std::string left_label = "Before";
    std::string right_label = "After";
    std::vector<std::uint32_t> palette;  // may be empty: the default palette
    std::int32_t width = 700;
    std::int32_t height = 500;
    SlopeVariant::Code variant = SlopeVariant::Basic;
    bool show_text = true;
};

}  // namespace tarn::slope
