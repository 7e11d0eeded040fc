// The render input of the treemap family: filled once per request by the
// family entry, read-only for the layout and the renderers. Lists are used as
// the request gave them; each renderer decides how far it reads each one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/treemap/variant.h"

namespace tarn::treemap {

struct TreemapSpec {
    std::string title;
    std::string sort_order = "none";
    std::vector<hover::HoverSlot> hover_slots;
    std::vector<std::string> labels;
    std::vector<double> values;
    std::vector<std::string> parents;  // "" for a root; empty list: not grouped
    std::vector<std::uint32_t> palette;
    std::vector<double> comparisons;       // previous values of the trend badges
    std::vector<std::string> categories;   // voronoi: colour key of each item
    std::vector<std::string> categories2;  // voronoi: a non-empty text flags the item
    std::int32_t width = 1100;
    std::int32_t height = 520;
    TreemapVariant::Code variant = TreemapVariant::Basic;
    bool show_text = false;
};

}  // namespace tarn::treemap
