// The dumbbell variant "dotted": a dashed line between two ringed dots.
#pragma once

#include <string>

#include "services/plot/statistical/dumbbell/spec.h"

namespace tarn::dumbbell::dotted {

// The complete page, or the empty text when there is no row.
std::string render(const DumbbellSpec& spec);

}  // namespace tarn::dumbbell::dotted
