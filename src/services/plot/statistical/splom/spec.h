// The render input of the scatter-plot matrix: filled once per request by the
// family entry, read-only for the renderer. It owns its texts and lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/splom/variant.h"

namespace tarn::splom {

struct SplomSpec {
    std::string title;
    std::vector<hover::HoverSlot> hover_slots;  // slot k belongs to the mark with data-idx k
    std::vector<std::string> axes;              // dimension names: n rows and n columns
    std::vector<std::vector<double>> rows;      // observations, value k of dimension k
    std::vector<std::uint32_t> palette;         // may be empty: the default colours
    std::string colorscale;                     // empty: "rdbu" (correlation cells)
    double point_size = 2.2;
    std::int32_t width = 900;
    std::int32_t height = 900;
    SplomVariant::Code variant = SplomVariant::Basic;
};

}  // namespace tarn::splom
