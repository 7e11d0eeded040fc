// The render input of every dendrogram form: filled once per request by the
// family entry, read-only for the renderers. It owns its texts and lists
// (moved from the parsed request).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/dendrogram/variant.h"

namespace tarn::dendrogram {

struct DendrogramSpec {
    std::string title;
    std::vector<hover::HoverSlot> hj;            // slot i belongs to the marks of node i
    std::vector<std::string> labels;             // one per node
    std::vector<std::string> parents;            // parent name per node; empty or unknown makes a root
    std::vector<std::vector<double>> matrix;     // one row per leaf: clustered when present
    std::vector<std::uint32_t> pal;              // may be empty: the default palette is drawn
    std::size_t clusters = 3;                    // colour groups of a clustering
    double stroke_width = 1.5;
    std::int32_t w = 820;
    std::int32_t h = 480;
    DendrogramVariant::Code variant = DendrogramVariant::Vertical;
    bool show_values = true;
};

}  // namespace tarn::dendrogram
