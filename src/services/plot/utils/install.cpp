// The page utilities' entries in the function table: the grid and slideshow
// builders, the generic plot entry and the three fixed-answer entries. They
// are no chart family (no variants, no family word, no catalogue rows), only
// names with a body.
#include "services/plot/utils/fixed_answers.h"
#include "services/plot/utils/grid_pages.h"
#include "services/plot/utils/plot_chart.h"
#include "services/records/installer.h"

namespace tarn::utils {

void install(records::Installer& in) {
    in.function("show_chart_value", &show_chart_value);
    in.function("set_chart_orientation", &set_chart_orientation);
    in.function("set_chart_kind", &set_chart_kind);
    in.function("build_grid", &build_grid);
    in.function("build_slideshow", &build_slideshow);
    in.function("plot_chart", &plot_chart);
}

}  // namespace tarn::utils
