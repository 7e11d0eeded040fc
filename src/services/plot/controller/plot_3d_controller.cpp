/*
 * Provides one process-wide group registry for 3D charts, created on first call and never
 * destroyed.
 */
#include "services/plot/controller/plot_3d_controller.h"

namespace tarn::plot_3d_controller {

chart_controller::GroupRegistry& plot_3d_groups() {
    static chart_controller::GroupRegistry* const registry = new chart_controller::GroupRegistry();
    return *registry;
}

}  // namespace tarn::plot_3d_controller
