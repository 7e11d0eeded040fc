// The render input of the dumbbell family, filled once per request by the
// family entry and only read afterwards. It owns its texts and lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/dumbbell/variant.h"

namespace tarn::dumbbell {

struct DumbbellSpec {
    std::string start_name = "Start";
    std::string end_name = "End";
    std::string title;
    std::string x_label;
    std::string y_label;
    std::string sort_order = "none";
    std::vector<hover::HoverSlot> hover_slots;  // slot 2i: row i's start dot, 2i + 1: its end dot
    std::vector<std::string> labels;
    std::vector<double> starts;
    std::vector<double> ends;
    std::vector<std::uint32_t> palette;
    std::int32_t width = 1000;
    std::int32_t height = 500;
    DumbbellVariant::Code variant = DumbbellVariant::Basic;
    bool gridlines = false;
    bool show_text = false;  // rank badges of the ranked variant
};

}  // namespace tarn::dumbbell
