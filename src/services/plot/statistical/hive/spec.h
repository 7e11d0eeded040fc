// The render input of the hive plot: filled once per request by the family
// entry, read-only for the renderer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"

namespace tarn::hive {

struct HiveSpec {
    std::string title;
    std::vector<hover::HoverSlot> hj;     // slot i belongs to node i
    std::vector<std::string> axes;        // axis names in drawing order
    std::vector<std::string> labels;      // one per node (only their number is drawn)
    std::vector<std::string> categories;  // entry i names the axis of node i
    std::vector<double> values;           // position of node i along its axis, 0 inner to 1 outer
    std::vector<std::int32_t> edges_i;    // source node of each edge
    std::vector<std::int32_t> edges_j;    // target node of each edge
    std::vector<double> edges_w;          // weight of each edge (a missing one counts 1)
    std::vector<std::uint32_t> pal;       // may be empty: the default palette is drawn
    double inner_r = 40.0;                // upper bound of the inner radius
    double outer_r = 242.0;               // outer radius
    std::int32_t w = 620;
    std::int32_t h = 580;
};

// The drawing switches of the five variants; the entry sets at most one.
struct HiveFlags {
    bool curved = false;    // edges bend through the centre
    bool weighted = false;  // stroke width follows the weight
    bool directed = false;  // an arrowhead short of each target
    bool minimal = false;   // faint edges, small nodes without outline
};

}  // namespace tarn::hive
