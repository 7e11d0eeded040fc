// The voronoi treemap page: a disc split into one sector per group (the
// items' parent texts), each sector into one power-diagram cell per item,
// coloured by category, with a hatch over flagged items, group captions
// around the disc, a category legend and one tooltip per item.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "services/plot/statistical/treemap/spec.h"

namespace tarn::treemap::voronoi {

// The relaxation costs about 161 m^2 half-plane clips for a group of m items:
// at most this many members of a group (its largest) are laid out, and at
// most PAGE_CAP over the whole page (groups in order). The others are drawn
// as small circles at their starting sites.
inline constexpr std::size_t GROUP_CAP = 1000;
inline constexpr std::size_t PAGE_CAP = 5000;

// The category order of the legend and the colours: positions of `totals`
// (one raw total per category, in order of first appearance), largest first;
// equal totals keep their order.
std::vector<std::size_t> order_by_value(std::span<const double> totals);

// The whole page into `out`; empty when there is no item.
void render(std::string& out, const TreemapSpec& spec);

}  // namespace tarn::treemap::voronoi
