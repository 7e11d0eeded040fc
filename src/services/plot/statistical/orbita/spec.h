// The render input of the orbit chart: filled once per request by the family
// entry, read-only for the renderer. It owns its texts and lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/orbita/variant.h"

namespace tarn::orbita {

struct OrbitaSpec {
    std::string title;
    std::vector<hover::HoverSlot> hover;    // slot k belongs to the point whose data-idx is k
    std::vector<std::string> series_names;  // one orbit each, innermost first
    std::vector<std::string> labels;        // one spoke each, clockwise from the top
    std::vector<double> values;             // the matrix rows joined: series s, label i at s * labels + i
    std::vector<std::uint32_t> palette;     // may be empty: the default palette is drawn
    double inner_radius = 40;               // left free inside the innermost orbit
    double max_gap = 36;                    // largest distance between neighbouring orbits
    std::int32_t width = 580;
    std::int32_t height = 580;
    OrbitaVariant::Code variant = OrbitaVariant::Classic;
    bool show_labels = true;
};

}  // namespace tarn::orbita
