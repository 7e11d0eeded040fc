// 3D violins (drawing mode 8), "build_violin3d_chart": one tube of revolution
// per group of `categories`, else `labels` (one group "Series" without), 100
// grid points.
#pragma once

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"

namespace tarn::_3d {

html::Page build_violin3d_chart(chart_input::Request& request);

}  // namespace tarn::_3d
