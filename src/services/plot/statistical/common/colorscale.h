// Named continuous colour scales (heatmap cells, density cells, colour bars).
#pragma once

#include <cstdint>
#include <string_view>

namespace tarn::common {

// Colour 0xRRGGBB at position t (clamped to 0..1) of the named scale. The name
// is compared after ASCII lower-casing; an unknown name selects viridis.
std::uint32_t colorscale_color(std::string_view name, double t);

}  // namespace tarn::common
