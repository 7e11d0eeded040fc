// The render input of every hexbin variant: filled once per request by the
// family entry, read-only for the renderers. It owns its texts and lists
// (moved from the parsed request).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/hexbin/variant.h"

namespace tarn::hexbin {

struct HexbinSpec {
    std::string title;
    std::string x_label;
    std::string y_label;
    std::vector<hover::HoverSlot> hover;  // slot i belongs to the mark with data-idx i
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> values;  // per-point values (weighted, voronoi, neural, bloom)
    std::string colorscale;      // empty: each renderer's own default scale
    std::size_t gridsize = 20;   // hexagon steps across the plot width, at least 2
    std::int32_t width = 900;
    std::int32_t height = 520;
    std::uint32_t min_count = 0;
    HexbinVariant::Code variant = HexbinVariant::Basic;
    bool gridlines = false;

    // The points: the first min(|x|, |y|) pairs.
    std::size_t point_count() const { return std::min(x.size(), y.size()); }
};

}  // namespace tarn::hexbin
