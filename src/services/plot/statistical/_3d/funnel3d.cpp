/*
 * Passes mode 12 and the funnel's axis titles to sorted_parts_page, which does all the work.
 */
#include "services/plot/statistical/_3d/funnel3d.h"

#include "services/plot/statistical/_3d/part_lists.h"

namespace tarn::_3d {

html::Page build_funnel3d_chart(chart_input::Request& request) {
    return sorted_parts_page(12, request, Defaults3d{.x_name = "", .y_name = "Stage", .z_name = "Value"});
}

}  // namespace tarn::_3d
