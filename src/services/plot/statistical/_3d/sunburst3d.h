// 3D sunburst (drawing mode 13), "build_sunburst3d_chart": each item on the
// ring one past its parent's (ring 1 for an item whose parent is the empty
// text or not met before it), found in one pass in request order. Items
// below zero are then left out (`drop_negative_shares`): a ring shares out
// its items' values, and a share is never negative.
#pragma once

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"

namespace tarn::_3d {

html::Page build_sunburst3d_chart(chart_input::Request& request);

}  // namespace tarn::_3d
