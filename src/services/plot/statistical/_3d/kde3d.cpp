/*
 * Hands density_page a 120-point grid and mode 5; `labels` never supply the group names.
 */
#include "services/plot/statistical/_3d/kde3d.h"

#include "services/plot/statistical/_3d/density_curves.h"

namespace tarn::_3d {

html::Page build_kde3d_chart(chart_input::Request& request) {
    return density_page(request, DensityFamily{false, true, 120, 5});
}

}  // namespace tarn::_3d
