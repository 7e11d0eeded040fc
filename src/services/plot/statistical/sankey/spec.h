// The render input of every Sankey variant: filled once per request by the
// family entry, read-only for the renderers. It owns its texts and lists
// (moved from the parsed request or built by the entry).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"

namespace tarn::sankey {

struct SankeySpec {
    std::string title;
    std::vector<hover::HoverSlot> hover;  // slot i belongs to the mark of node i
    std::vector<std::string> labels;      // one per node; the node count is their number
    std::vector<std::int32_t> sources;    // source node of each edge
    std::vector<std::int32_t> targets;    // target node of each edge
    std::vector<double> weights;          // weight of each edge
    std::vector<std::uint32_t> palette;   // may be empty: the default palette is drawn
    std::int32_t width = 900;
    std::int32_t height = 520;
    std::int32_t node_width = 18;  // width of a node bar
    std::int32_t node_pad = 10;    // smallest vertical gap between two nodes of a column

    // The edges that exist: the shortest of the three edge lists.
    std::size_t edge_count() const { return std::min(sources.size(), std::min(targets.size(), weights.size())); }
};

}  // namespace tarn::sankey
