// The render input of the arc diagram: filled once per request by the family
// entry, read-only for the renderer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"

namespace tarn::arc_diagram {

struct ArcDiagramSpec {
    std::string title;
    std::vector<hover::HoverSlot> hj;   // slot i belongs to node i
    std::vector<std::string> labels;    // one per node, in line order
    std::vector<std::int32_t> edges_i;  // source node of each edge
    std::vector<std::int32_t> edges_j;  // target node of each edge
    std::vector<double> edges_w;        // weight of each edge (a missing one counts 1)
    std::vector<std::uint32_t> pal;     // may be empty: the default palette is drawn
    double node_r = 7.0;
    std::int32_t w = 900;
    std::int32_t h = 400;
};

// The drawing switches of the five variants; the entry sets at most one.
struct ArcDiagramFlags {
    bool bilateral = false;  // odd edge positions bend below the line
    bool weighted = false;   // stroke width follows the weight
    bool directed = false;   // an arrowhead at each target
    bool minimal = false;    // faint arcs, small nodes without outline
};

}  // namespace tarn::arc_diagram
