/*
 * Passes one fixed set of options to the shared plane renderer, which does all the drawing.
 */
#include "services/plot/statistical/kde/contour.h"

#include "services/plot/statistical/kde/plane.h"

namespace tarn::kde::contour {

std::string render(const KdeSpec& spec) {
    // The reserve is 42 x 42 x 90 = 158760, so a change of grid calls for a new figure.
    return render_plane(spec, {.grid = 42,
                               .margin = 0.1,
                               .shading = Shading::Continuous,
                               .min_single = 0.03,
                               .min_several = 0.12,
                               .point_opacity = "0.55",
                               .reserve_per_set = 158'760});
}

}  // namespace tarn::kde::contour
