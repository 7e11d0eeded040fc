// The dumbbell variant "ranked": a heavy line per row with the row's rank beside its label.
#pragma once

#include <string>

#include "services/plot/statistical/dumbbell/spec.h"

namespace tarn::dumbbell::ranked {

// The complete page, or the empty text when there is no row.
std::string render(const DumbbellSpec& spec);

}  // namespace tarn::dumbbell::ranked
