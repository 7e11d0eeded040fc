// 3D ridgelines (drawing mode 6), "build_ridgeline3d_chart": one capped strip
// per group of `categories`, else `labels` (no page without), 80 grid points.
#pragma once

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"

namespace tarn::_3d {

html::Page build_ridgeline3d_chart(chart_input::Request& request);

}  // namespace tarn::_3d
