// The slope variant "basic": one straight line per row, green for a rise and red for a fall.
#pragma once

#include <string>

#include "services/plot/statistical/slope/spec.h"

namespace tarn::slope::basic {

// The complete page, or the empty text when there is no row.
std::string render(const SlopeSpec& spec);

}  // namespace tarn::slope::basic
