// The dumbbell variant "delta": a bar between the two values, green for a rise and red for a fall.
#pragma once

#include <string>

#include "services/plot/statistical/dumbbell/spec.h"

namespace tarn::dumbbell::delta {

// The complete page, or the empty text when there is no row.
std::string render(const DumbbellSpec& spec);

}  // namespace tarn::dumbbell::delta
