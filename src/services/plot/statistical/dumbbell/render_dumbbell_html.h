// The dumbbell family's page: the render input's variant drawn on the row frame.
#pragma once

#include <string>

#include "services/plot/statistical/dumbbell/spec.h"

namespace tarn::dumbbell {

// The complete page, or the empty text when there is no row (no page number
// is taken then).
std::string render_dumbbell_html(const DumbbellSpec& spec);

}  // namespace tarn::dumbbell
