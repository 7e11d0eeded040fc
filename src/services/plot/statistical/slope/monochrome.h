// The slope variant "monochrome": one straight line per row in the row's palette colour.
#pragma once

#include <string>

#include "services/plot/statistical/slope/spec.h"

namespace tarn::slope::monochrome {

// The complete page, or the empty text when there is no row.
std::string render(const SlopeSpec& spec);

}  // namespace tarn::slope::monochrome
