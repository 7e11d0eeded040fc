// The lists the part-of-whole 3D charts (pie, funnel, sunburst) hand to the
// page: positions as x (and y unless given), the values as z, positions as
// colour indices, one label per item.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "services/plot/chart_input/request.h"
#include "services/plot/seaborn/_3d/frame.h"

namespace tarn::_3d {

// The first n labels and values as items 0..n-1 (n the shorter length).
Arrays3d part_items(const std::vector<std::string>& labels, const std::vector<double>& values);

// Leaves out of items (as `part_items` lays them out) every one whose value
// is below zero, keeping the others in order with their labels and
// renumbered positions, unless none would be left; says on the standard
// error how many it left out, and gives that count. An item below zero has
// no share of a whole: drawn, it ran backwards over the others, or brought
// the total to zero or below and nothing was drawn.
std::size_t drop_negative_shares(Arrays3d& items, std::string_view chart);

// The pie's and the funnel's page: labels and values after `sort_order`
// (`common::apply_sort`), as items, 700 by 560 unless given; items below
// zero left out when the page draws `shares`.
html::Page sorted_parts_page(std::uint8_t kind, chart_input::Request& request, Defaults3d defaults,
                             bool shares = false);

}  // namespace tarn::_3d
