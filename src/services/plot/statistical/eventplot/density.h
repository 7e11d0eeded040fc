// The event-plot variant "density": a kernel density curve over each row, the events drawn as a rug along the row's foot.
#pragma once

#include <string>

#include "services/plot/statistical/eventplot/spec.h"

namespace tarn::eventplot::density {

// The complete page, or the empty text when there is no event to place.
std::string render(const EventplotSpec& spec);

}  // namespace tarn::eventplot::density
