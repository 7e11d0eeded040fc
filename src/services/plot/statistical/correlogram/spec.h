// The render input of a correlogram: filled once per request by the family
// entry, read-only for the grid renderer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"

namespace tarn::correlogram {

struct CorrelogramSpec {
    std::string title;
    std::vector<std::string> labels;   // n variable names; n is the matrix order
    std::vector<double> matrix;        // the request's rows joined as they are; cell (i, j) at i * n + j
    std::vector<hover::HoverSlot> hj;  // slot k belongs to the cell with data-idx k
    std::int32_t w = 560;
    std::int32_t h = 520;
    bool show_values = false;
};

}  // namespace tarn::correlogram
