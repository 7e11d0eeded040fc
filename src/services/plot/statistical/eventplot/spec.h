// The render input of the event plot, filled once per request by the family
// entry and only read afterwards. It owns its texts and lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/eventplot/variant.h"

namespace tarn::eventplot {

struct EventplotSpec {
    std::string title;
    std::string x_label;
    std::string y_label;
    std::vector<hover::HoverSlot> hover;  // slot i goes with the events at position i of every row
    std::vector<double> x;                // event positions; those without a category still widen the range
    std::vector<std::string> categories;  // the row of the event at the same index
    std::vector<std::uint32_t> palette;   // may be empty: the default palette
    std::int32_t width = 900;
    std::int32_t height = 500;
    EventplotVariant::Code variant = EventplotVariant::Basic;
    bool gridlines = false;
};

}  // namespace tarn::eventplot
