// The render input of the icicle family: filled once per request by the family
// entry (or by the lean page for large hierarchies), read-only for the
// preparation and the renderers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/icicle/variant.h"

namespace tarn::icicle {

struct IcicleSpec {
    std::string title;  // empty: no title and no title band
    std::vector<hover::HoverSlot> hover_slots;
    std::vector<std::string> labels;
    std::vector<std::string> parents;  // "" marks a top-level node
    std::vector<double> values;
    std::vector<std::uint32_t> palette;  // may be empty: the 20-colour default
    std::int32_t width = 760;
    std::int32_t height = 520;
    IcicleVariant::Code variant = IcicleVariant::Basic;
};

}  // namespace tarn::icicle
