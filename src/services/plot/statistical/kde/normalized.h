// The normalized variant: every curve divided by its own area over the grid before the shared y scale is taken, so each encloses area 1 over the drawn range.
#pragma once

#include <string>

#include "services/plot/statistical/kde/spec.h"

namespace tarn::kde::normalized {

// The complete page, or the empty text when there is nothing to draw.
std::string render(const KdeSpec& spec);

}  // namespace tarn::kde::normalized
