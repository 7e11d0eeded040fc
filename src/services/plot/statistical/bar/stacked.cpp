/*
 * Builds a series spec with the grouped variant's helper, passing true for stacking, and leaves
 * all drawing to the shared renderer.
 */
#include "services/plot/statistical/bar/stacked.h"

#include "services/plot/statistical/bar/grouped.h"
#include "services/plot/statistical/grouped_bar/render_grouped_bar_html.h"

namespace tarn::bar::stacked {

std::string render(const BarSpec& spec) {
    return grouped_bar::render_grouped_bar_html(grouped::series_spec(spec, true));
}

}  // namespace tarn::bar::stacked
