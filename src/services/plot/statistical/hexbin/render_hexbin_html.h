// The hexbin page: nine variants drawn here on one framed picture over the
// hexagonal binning, and the weighted, voronoi, neural and bloom variants
// handed to their own renderers.
#pragma once

#include <string>

#include "services/plot/statistical/hexbin/spec.h"

namespace tarn::hexbin {

// The complete page, or the empty text when there is no point.
std::string render_hexbin_html(const HexbinSpec& spec);

}  // namespace tarn::hexbin
