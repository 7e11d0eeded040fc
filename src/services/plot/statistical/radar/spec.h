// The render input of every radar picture: filled once per request by the
// family entry, read-only for the renderers. It owns its texts and lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/radar/variant.h"

namespace tarn::radar {

// One series: its name and one value per axis (value j belongs to axis j).
struct RadarSeries {
    std::string name;
    std::vector<double> values;
};

struct RadarSpec {
    std::string title;
    std::vector<hover::HoverSlot> hover;  // the request's slots; slot i belongs to the mark with data-idx i
    std::vector<std::string> axes;        // their number is the axis count M
    std::vector<RadarSeries> series;
    std::vector<std::uint32_t> palette;  // 0xRRGGBB; empty: the default palette
    std::int32_t width = 700;
    std::int32_t height = 560;
    std::uint8_t fill_opacity = 50;  // alpha byte: fill opacities derive from fill_opacity / 255
    RadarVariant::Code variant = RadarVariant::Basic;
};

}  // namespace tarn::radar
