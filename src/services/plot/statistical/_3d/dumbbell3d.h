// 3D dumbbells (drawing mode 11), "build_dumbbell3d_chart": one row per
// label from its start value (x) to its end value (z); axis titles the start
// and end names ("Start", "End") and `y_label` when not empty, else "Item".
#pragma once

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"

namespace tarn::_3d {

html::Page build_dumbbell3d_chart(chart_input::Request& request);

}  // namespace tarn::_3d
