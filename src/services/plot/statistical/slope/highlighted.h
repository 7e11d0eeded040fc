// The slope variant "highlighted": the three rows that change most drawn in their direction colours over the others in grey.
#pragma once

#include <string>

#include "services/plot/statistical/slope/spec.h"

namespace tarn::slope::highlighted {

// The complete page, or the empty text when there is no row.
std::string render(const SlopeSpec& spec);

}  // namespace tarn::slope::highlighted
