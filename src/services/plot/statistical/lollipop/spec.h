// The render input of every lollipop variant: filled once per request by the
// family entry, read-only for the renderers. It owns its texts and lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"

namespace tarn::lollipop {

struct LollipopSpec {
    std::string title;
    std::string y_label;
    std::string sort_order = "none";
    std::vector<hover::HoverSlot> hover;  // slot i belongs to the mark drawn with data-idx i
    std::vector<std::string> labels;      // after down-sampling
    std::vector<double> values;           // after down-sampling
    std::vector<std::string> groups;      // group of each mark (`color_groups`), after down-sampling
    std::vector<std::uint32_t> palette;   // may be empty: every mark then takes `color`
    std::int32_t width = 900;
    std::int32_t height = 480;
    std::uint32_t color = 0;  // 0xRRGGBB of every mark when the palette is empty
    std::uint8_t variant = 0;
    bool gridlines = false;
    bool show_values = false;
};

}  // namespace tarn::lollipop
