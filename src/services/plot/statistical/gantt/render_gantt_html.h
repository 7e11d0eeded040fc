// The Gantt family's page: the render input's variant drawn on the row frame.
#pragma once

#include <string>

#include "services/plot/statistical/gantt/spec.h"

namespace tarn::gantt {

// The complete page, or the empty text when there is no row (no page number
// is taken then).
std::string render_gantt_html(const GanttSpec& spec);

}  // namespace tarn::gantt
