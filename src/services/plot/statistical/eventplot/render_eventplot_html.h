// The event plot's page: the render input's variant drawn on the row frame.
#pragma once

#include <string>

#include "services/plot/statistical/eventplot/spec.h"

namespace tarn::eventplot {

// The complete page, or the empty text when there is no event to place (no
// page number is taken then).
std::string render_eventplot_html(const EventplotSpec& spec);

}  // namespace tarn::eventplot
