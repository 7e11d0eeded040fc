// The lists the part-of-whole 3D charts (pie, funnel, sunburst) hand to the
// page: positions as x (and y unless given), the values as z, positions as
// colour indices, one label per item.
#pragma once

#include <string>
#include <vector>

#include "services/plot/chart_input/request.h"
#include "services/plot/seaborn/_3d/frame.h"

namespace tarn::_3d {

// The first n labels and values as items 0..n-1 (n the shorter length).
Arrays3d part_items(const std::vector<std::string>& labels, const std::vector<double>& values);

// The pie's and the funnel's page: labels and values after `sort_order`
// (`common::apply_sort`), as items, 700 by 560 unless given.
html::Page sorted_parts_page(std::uint8_t kind, chart_input::Request& request, Defaults3d defaults);

}  // namespace tarn::_3d
