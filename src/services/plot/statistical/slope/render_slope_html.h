// The slope family's page: the render input's variant.
#pragma once

#include <string>

#include "services/plot/statistical/slope/spec.h"

namespace tarn::slope {

// The complete page, or the empty text when there is no row.
std::string render_slope_html(const SlopeSpec& spec);

}  // namespace tarn::slope
