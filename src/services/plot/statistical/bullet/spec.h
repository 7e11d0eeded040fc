// The render input of the bullet family, filled once per request by the
// family entry and only read afterwards. It owns its texts and lists, which
// keep their request lengths.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/statistical/bullet/variant.h"

namespace tarn::bullet {

struct BulletSpec {
    std::string title;
    std::string sort_order = "none";      // rows keep the request order
    std::vector<hover::HoverSlot> hover;  // slot i goes with row i's value mark
    std::vector<std::string> labels;
    std::vector<double> values;
    std::vector<double> targets;
    std::vector<double> max_vals;     // a row's own scale maximum when above 0
    std::vector<double> ranges;       // one range extent per row, in value units
    std::vector<double> comparisons;  // prior or comparison value of each row
    std::int32_t width = 800;
    std::int32_t height = 300;  // a minimum: each row adds 50 pixels beyond it
    BulletVariant::Code variant = BulletVariant::Basic;
    bool show_text = false;
};

}  // namespace tarn::bullet
