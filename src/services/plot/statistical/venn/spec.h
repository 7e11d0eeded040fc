// The render input of the Venn family: filled once per request by the family
// entry, read-only for the renderer. It owns its texts and lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"

namespace tarn::venn {

struct VennSpec {
    std::string title;
    std::vector<hover::HoverSlot> hover;  // slot i belongs to set i
    std::vector<std::string> labels;      // set names; their number is the number of sets
    std::vector<double> values;           // value i belongs to set i; the surplus is ignored
    std::vector<std::uint32_t> palette;   // may be empty: the default palette is drawn
    double fill_opacity = 0.38;           // basic and euler circles; no request key sets it
    std::int32_t width = 560;
    std::int32_t height = 420;
};

// What the variant changes in the drawing; at most one is set.
struct VennFlags {
    bool euler = false;      // circle areas follow the values
    bool filled = false;     // strong fills, no outline
    bool minimal = false;    // outlines only
    bool exclusive = false;  // strong only where a circle stands alone
};

}  // namespace tarn::venn
