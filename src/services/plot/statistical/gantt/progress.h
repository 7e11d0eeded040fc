// The Gantt variant "progress": each bar a pale track filled to the task's completion, with its percentage beside it.
#pragma once

#include <string>

#include "services/plot/statistical/gantt/spec.h"

namespace tarn::gantt::progress {

// The complete page, or the empty text when there is no row.
std::string render(const GanttSpec& spec);

}  // namespace tarn::gantt::progress
