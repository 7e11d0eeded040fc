// 3D kernel density (drawing mode 5), "build_kde3d_chart": one solid strip per
// group of `categories` (one group "Series" without), 120 grid points.
#pragma once

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"

namespace tarn::_3d {

html::Page build_kde3d_chart(chart_input::Request& request);

}  // namespace tarn::_3d
