// The render input of the ternary scatter: filled once per request by the
// entry, read-only for the renderer. Nothing is clamped here: negative
// components, sizes or tiny pictures reach the renderer as given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/scatterternary/variant.h"

namespace tarn::scatterternary {

struct TernarySpec {
    std::string title;
    std::vector<hover::HoverSlot> hover;
    std::vector<double> x;  // component a, toward the top corner
    std::vector<double> y;  // component b, toward the bottom-right corner
    std::vector<double> z;  // component c, toward the bottom-left corner
    std::vector<std::string> labels;
    std::vector<double> color_values;  // bubble sizes
    std::vector<std::uint32_t> palette;
    std::string x_label = "A";
    std::string y_label = "B";
    std::string z_label = "C";
    double point_size = 4.0;
    std::int32_t width = 700;
    std::int32_t height = 640;
    ScatterTernaryVariant::Code variant = ScatterTernaryVariant::Basic;
};

}  // namespace tarn::scatterternary
