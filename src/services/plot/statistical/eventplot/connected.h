// The event-plot variant "connected": each row's events joined in ascending order by a faint line under their ticks.
#pragma once

#include <string>

#include "services/plot/statistical/eventplot/spec.h"

namespace tarn::eventplot::connected {

// The complete page, or the empty text when there is no event to place.
std::string render(const EventplotSpec& spec);

}  // namespace tarn::eventplot::connected
