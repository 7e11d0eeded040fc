// The render input of the Gantt family, filled once per request by the
// family entry and only read afterwards. It owns its texts and lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/gantt/variant.h"

namespace tarn::gantt {

struct GanttSpec {
    std::string title;
    std::string x_label;
    std::string y_label;
    std::string sort_order = "none";
    std::vector<hover::HoverSlot> hover_slots;  // slot i goes with display row i
    std::vector<std::string> labels;
    std::vector<double> starts;
    std::vector<double> ends;
    std::vector<std::string> categories;
    std::vector<double> color_values;    // completion fractions of the progress bars
    std::vector<std::uint32_t> palette;  // may be empty: the default palette
    std::int32_t width = 1000;
    std::int32_t height = 520;
    GanttVariant::Code variant = GanttVariant::Basic;
    bool gridlines = false;
};

}  // namespace tarn::gantt
