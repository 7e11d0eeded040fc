/*
 * Passes a fixed `DensityFamily`, with 80 grid points and mode 6, to `density_page`.
 */
#include "services/plot/statistical/_3d/ridgeline3d.h"

#include "services/plot/statistical/_3d/density_curves.h"

namespace tarn::_3d {

html::Page build_ridgeline3d_chart(chart_input::Request& request) {
    return density_page(request, DensityFamily{true, false, 80, 6});
}

}  // namespace tarn::_3d
