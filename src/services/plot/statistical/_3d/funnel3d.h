// 3D funnel (drawing mode 12), "build_funnel3d_chart": the pie's items as
// stages (the page draws the widest first); axis titles "", "Stage", "Value".
#pragma once

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"

namespace tarn::_3d {

html::Page build_funnel3d_chart(chart_input::Request& request);

}  // namespace tarn::_3d
