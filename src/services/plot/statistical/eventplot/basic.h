// The event-plot variant "basic": one tick per event in its category's row.
#pragma once

#include <string>

#include "services/plot/statistical/eventplot/spec.h"

namespace tarn::eventplot::basic {

// The complete page, or the empty text when there is no event to place.
std::string render(const EventplotSpec& spec);

}  // namespace tarn::eventplot::basic
