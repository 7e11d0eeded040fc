// The slope variant "curved": one S-shaped curve per row in its direction colour.
#pragma once

#include <string>

#include "services/plot/statistical/slope/spec.h"

namespace tarn::slope::curved {

// The complete page, or the empty text when there is no row.
std::string render(const SlopeSpec& spec);

}  // namespace tarn::slope::curved
