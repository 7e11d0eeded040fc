// The Gantt variant "basic": plain task bars in the colour of their category.
#pragma once

#include <string>

#include "services/plot/statistical/gantt/common.h"
#include "services/plot/statistical/gantt/spec.h"

namespace tarn::gantt::basic {

// The complete page, or the empty text when there is no row.
std::string render(const GanttSpec& spec);

// One row's plain bar.
void mark(std::string& page, const common::Prepared& prepared, const common::BarGeometry& bar);

}  // namespace tarn::gantt::basic
