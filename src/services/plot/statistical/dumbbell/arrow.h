// The dumbbell variant "arrow": an arrow from the start to the end value, the start marked by a ring.
#pragma once

#include <string>

#include "services/plot/statistical/dumbbell/spec.h"

namespace tarn::dumbbell::arrow {

// The complete page, or the empty text when there is no row.
std::string render(const DumbbellSpec& spec);

}  // namespace tarn::dumbbell::arrow
