// The slope variant "diverging": each row's change as a bar growing right (a rise) or left (a fall) of a dashed centre line.
#pragma once

#include <string>

#include "services/plot/statistical/slope/spec.h"

namespace tarn::slope::diverging {

// The complete page, or the empty text when there is no row.
std::string render(const SlopeSpec& spec);

}  // namespace tarn::slope::diverging
