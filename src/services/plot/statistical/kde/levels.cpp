/*
 * Only picks settings for the shared two-dimensional drawing: banded shading, the grid size and
 * margin, the same minimum for one set or several, and the point opacity.
 */
#include "services/plot/statistical/kde/levels.h"

#include "services/plot/statistical/kde/plane.h"

namespace tarn::kde::levels {

std::string render(const KdeSpec& spec) {
    return render_plane(spec, {.grid = 50,
                               .margin = 0.12,
                               .shading = Shading::Bands,
                               .min_single = 0.06,
                               .min_several = 0.06,
                               .point_opacity = "0.6",
                               .reserve_per_set = 225'000});
}

}  // namespace tarn::kde::levels
