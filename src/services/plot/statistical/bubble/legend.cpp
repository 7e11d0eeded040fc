/*
 * Draws the category key by giving the shared legend column its room and two lookups, one for the
 * name and one for the colour of entry k.
 */
#include "services/plot/statistical/bubble/legend.h"

#include "kit/numfmt.h"
#include "services/plot/statistical/bubble/common.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_legend.h"

namespace tarn::bubble {
namespace {

constexpr std::size_t LEGEND_NAME_BYTES = 20;

}  // namespace

void category_legend(std::string& out, const common::DistinctTexts& groups, const BubbleSpec& spec) {
    const double x = kit::sat_add(spec.width, -130.0);
    // The room stops 4 pixels before the right edge: a width of 800 gives 670 to 796.
    const common::LegendRoom room{x, PLOT_TOP + 4.0, spec.width - 4.0, spec.height - 8.0, 20, LEGEND_NAME_BYTES};
    common::svg_legend_column(
        out, groups.size(), room, [&](std::size_t k) { return std::string_view(groups[k]); },
        [&](std::size_t k) { return common::palette_color(spec.palette, k); });
}

}  // namespace tarn::bubble
