// The bubble map, "build_bubble_map": the whole world map, each country a label
// names painted in the label's palette colour and tagged with its code at its
// anchor; the values reach the reader only through the "Valeur" tooltips.
#pragma once

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"
#include "services/plot/map/svg_parser.h"

namespace tarn::map::bubble_map {

// Where a country's code stands, in map units: the mean of the points of its
// ring with the most points (the first on a tie), summed in doubles; (0, 0)
// for a shape without rings.
svg_parser::Point code_anchor(const svg_parser::CountryShape& shape);

html::Page build_bubble_map(chart_input::Request& request);

}  // namespace tarn::map::bubble_map
