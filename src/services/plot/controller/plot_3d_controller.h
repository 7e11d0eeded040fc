// The 3D chart-group registry of the C interface: the same group mechanism as
// the chart groups, kept apart from them. There is no store of 3D types.
#pragma once

#include "services/plot/controller/chart_controller.h"

namespace tarn::plot_3d_controller {

chart_controller::GroupRegistry& plot_3d_groups();

}  // namespace tarn::plot_3d_controller
