// The slope variant "thick": one straight line per row whose width grows with the size of its change.
#pragma once

#include <string>

#include "services/plot/statistical/slope/spec.h"

namespace tarn::slope::thick {

// The complete page, or the empty text when there is no row.
std::string render(const SlopeSpec& spec);

}  // namespace tarn::slope::thick
