/*
 * Hands mode 7 and blank axis names to `sorted_parts_page`, with `shares` on.
 */
#include "services/plot/statistical/_3d/pie3d.h"

#include "services/plot/statistical/_3d/part_lists.h"

namespace tarn::_3d {

html::Page build_pie3d_chart(chart_input::Request& request) {
    return sorted_parts_page(7, request, Defaults3d{.x_name = "", .y_name = "", .z_name = ""}, true);
}

}  // namespace tarn::_3d
