// The 3D scatter chart (drawing mode 0) and the 3D line chart (mode 2): the
// request's points handed to the page as they are.
#pragma once

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"

namespace tarn::_3d {

// "build_scatter3d_chart". Never fails; a request without points gives the
// post-pass of the empty text.
html::Page build_scatter3d_chart(chart_input::Request& request);

// "build_line3d_chart": the same points joined in the order given.
html::Page build_line3d_chart(chart_input::Request& request);

}  // namespace tarn::_3d
