/*
 * Hands the request to the shared density page with the violin's fixed settings.
 */
#include "services/plot/statistical/_3d/violin3d.h"

#include "services/plot/statistical/_3d/density_curves.h"

namespace tarn::_3d {

html::Page build_violin3d_chart(chart_input::Request& request) {
    return density_page(request, DensityFamily{true, true, 100, 8});
}

}  // namespace tarn::_3d
