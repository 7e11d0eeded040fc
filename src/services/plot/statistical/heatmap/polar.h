// The polar heat wheel: every matrix row a ring around one centre (the first
// innermost), every column a sector starting at the top and running
// clockwise, with sector ticks, a legend of the rings coloured by their
// means, a colour bar and a tooltip per cell.
#pragma once

#include <string>

#include "services/plot/statistical/heatmap/spec.h"

namespace tarn::heatmap::polar {

// Sectors of a wheel without column labels: the hours of a day.
inline constexpr std::size_t DEFAULT_SECTORS = 24;

// The page of the "polar" variant, or the empty text when there is no row
// label or fewer values than rows times sectors.
std::string render(const HeatmapSpec& spec);

}  // namespace tarn::heatmap::polar
