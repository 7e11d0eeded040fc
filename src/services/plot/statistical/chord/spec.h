// The render input of the chord family, shared by the ring renderer and the
// bipartite renderer: filled once per request by the family entry, read-only
// for the renderers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"

namespace tarn::chord {

struct ChordSpec {
    std::string title;
    std::vector<hover::HoverSlot> hj;         // slot i belongs to group i (ring variants)
    std::vector<std::string> labels;          // one name per group (bipartite: per item)
    std::vector<std::vector<double>> matrix;  // row i: the flows of group i
    std::vector<std::uint32_t> pal;           // may be empty: the default palette is drawn
    std::vector<std::string> categories;      // bipartite: the group of each item
    std::vector<std::string> axes;            // bipartite: the attributes
    std::vector<std::int32_t> edges_i;        // bipartite: item of each link
    std::vector<std::int32_t> edges_j;        // bipartite: attribute of each link
    double gap_deg = 2.0;                     // gap between neighbouring groups
    double arc_width = 22.0;                  // radial thickness of the group ring
    std::int32_t w = 700;
    std::int32_t h = 700;
    bool show_labels = true;
};

// The drawing switches of the ring variants; the entry sets at most one.
struct ChordFlags {
    bool ribbon = false;    // ribbons at fill opacity 0.6 instead of 0.4
    bool arc = false;       // the ring and its names only, no ribbons
    bool directed = false;  // an arrowhead along the larger flow of each pair
};

}  // namespace tarn::chord
