// The bloom page: a kernel density field over a grid, cut into eleven bands
// of jittered tiles, the points over it and a panel of figures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "services/plot/statistical/hexbin/spec.h"

namespace tarn::hexbin::bloom {

// The complete bloom page, or the empty text when there is nothing to draw.
std::string render(const HexbinSpec& spec);

// The fill of band 0 to 9 (band 10 and above: #3ec9b0).
std::uint32_t band_colour(std::size_t band);

}  // namespace tarn::hexbin::bloom
