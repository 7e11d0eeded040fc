// The voronoi page: one Voronoi cell per point, coloured by the rank of its
// value (a local density by default), the points over them and a legend.
#pragma once

#include <string>

#include "services/plot/statistical/hexbin/spec.h"

namespace tarn::hexbin::voronoi {

// The complete voronoi page, or the empty text when there is nothing to draw.
std::string render(const HexbinSpec& spec);

}  // namespace tarn::hexbin::voronoi
