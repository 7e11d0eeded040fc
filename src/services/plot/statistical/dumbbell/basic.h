// The dumbbell variant "basic": a grey line between the two dots.
#pragma once

#include <string>

#include "services/plot/statistical/dumbbell/spec.h"

namespace tarn::dumbbell::basic {

// The complete page, or the empty text when there is no row.
std::string render(const DumbbellSpec& spec);

}  // namespace tarn::dumbbell::basic
