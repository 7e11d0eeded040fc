// The render input of the sunburst family: filled once per request by the
// family entry, read-only for the ring layout and the renderers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/sunburst/variant.h"

namespace tarn::sunburst {

struct SunburstSpec {
    std::string title;
    std::vector<hover::HoverSlot> hover;  // slot i belongs to input row i
    std::vector<std::string> labels;
    std::vector<std::string> parents;  // "" marks a top-level node
    std::vector<double> values;
    std::vector<std::uint32_t> palette;  // may be empty: the 20-colour default
    std::int32_t width = 700;
    std::int32_t height = 700;
    SunburstVariant::Code variant = SunburstVariant::Basic;
};

}  // namespace tarn::sunburst
