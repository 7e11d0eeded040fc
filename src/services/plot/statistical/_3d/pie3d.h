// 3D pie (drawing mode 7), "build_pie3d_chart": one slice per label and
// value after `sort_order`, in position colours; 700 by 560 unless given.
// An item below zero has no share of the whole: it is left out (and said so
// on the standard error), so the pie shares out the other values.
#pragma once

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"

namespace tarn::_3d {

html::Page build_pie3d_chart(chart_input::Request& request);

}  // namespace tarn::_3d
