// The Gantt variant "milestone": a task that starts where it ends drawn as a diamond, every other task as a plain bar.
#pragma once

#include <string>

#include "services/plot/statistical/gantt/spec.h"

namespace tarn::gantt::milestone {

// The complete page, or the empty text when there is no row.
std::string render(const GanttSpec& spec);

}  // namespace tarn::gantt::milestone
