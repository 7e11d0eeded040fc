// The render input of every ridgeline variant: filled once per request by the
// family entry, read-only for the preparation, the renderers and the drawing
// pieces. It owns its texts and lists. Field names are the family's parameter
// names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/ridgeline/variant.h"

namespace tarn::ridgeline {

struct RidgelineSpec {
    std::string title;
    std::string xl;                       // x-axis title
    std::string yl;                       // y-axis title
    std::string srt = "none";             // ridge order: by mean or name, or as first met
    std::vector<hover::HoverSlot> hj;     // slot i belongs to the ridge at display position i
    std::vector<double> values;           // value i belongs to category i
    std::vector<std::string> categories;  // the request's categories, else its labels
    std::vector<std::uint32_t> pal;       // may be empty: the default palette is drawn
    std::vector<std::uint64_t> priority;  // ridge positions painted last, in order
    double overlap = 0.5;                 // how far a ridge rises into the rows above
    double bandwidth = 0.0;               // 0 or less: the automatic bandwidth
    std::size_t n_points = 60;            // grid positions of every curve
    std::int32_t w = 900;
    std::int32_t h = 520;
    std::uint8_t fill_opacity = 56;  // base alpha of the ridge fills, out of 255
    RidgelineVariant::Code variant = RidgelineVariant::Basic;
    bool grid = false;  // vertical grid lines shown
};

}  // namespace tarn::ridgeline
