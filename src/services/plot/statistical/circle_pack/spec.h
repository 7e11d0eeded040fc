// The render input of every circle-packing variant: filled once per request by
// the family entry, read-only for the renderers. It owns its texts and lists
// (moved from the parsed request or copied for it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/circle_pack/variant.h"

namespace tarn::circle_pack {

struct CirclePackSpec {
    std::string title;
    std::vector<hover::HoverSlot> hover;  // the request's slots; slot i belongs to the mark of element i
    std::vector<std::string> labels;      // one per element
    std::vector<std::string> parents;     // parent label (hierarchies) or group key (swarm, matrix columns)
    std::vector<double> values;           // one per element
    std::vector<std::uint32_t> palette;   // may be empty: the default palette is drawn
    std::vector<std::string> categories;  // matrix rows
    std::vector<std::string> categories2;  // matrix colour groups (may be shorter)
    std::vector<std::string> symbols;      // matrix glyph names (may be shorter)
    std::vector<double> color_values;      // matrix colour values (may be shorter)
    double padding = 2.0;                  // gap between nested circles; no request key sets it
    std::int32_t width = 700;
    std::int32_t height = 700;
    CirclePackVariant::Code variant = CirclePackVariant::Basic;
    bool show_text = true;
};

}  // namespace tarn::circle_pack
