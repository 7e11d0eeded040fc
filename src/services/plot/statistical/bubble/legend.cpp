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
    const std::int32_t x = kit::sat_add(spec.width, -130.0);
    for (std::size_t k = 0; k < groups.size(); ++k) {
        const std::int32_t y = kit::sat_add(PLOT_TOP + 4, 20.0 * static_cast<double>(k));
        common::svg_legend_item(out, kit::clamp_i32(static_cast<std::int64_t>(k)), groups[k],
                                common::palette_color(spec.palette, k), x, y, LEGEND_NAME_BYTES);
    }
}

}  // namespace tarn::bubble
