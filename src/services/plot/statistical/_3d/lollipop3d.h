// 3D lollipops (drawing mode 4), "build_lollipop3d_chart": the request's
// points as stems topped by balls, `color_labels` for the legend.
#pragma once

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"

namespace tarn::_3d {

html::Page build_lollipop3d_chart(chart_input::Request& request);

}  // namespace tarn::_3d
