/*
 * Draws the rows in one pass, each as a line followed by its ends. The colour depends on the row's
 * index and not on its direction, so a rise and a fall are told apart by the slope alone.
 */
#include "services/plot/statistical/slope/monochrome.h"

#include "services/plot/statistical/slope/common.h"

namespace tarn::slope::monochrome {
namespace {

void rows(std::string& svg, const SlopeSpec& spec, const common::Prepared& p) {
    for (std::size_t i = 0; i < p.n; ++i) {
        const std::string colour = common::palette_text(spec, i);
        common::straight_line(svg, p, i, colour, "2.2", "0.85");
        common::row_ends(svg, spec, p, i, colour, 4.0);
    }
}

}  // namespace

std::string render(const SlopeSpec& spec) { return common::render_rows(spec, 200, true, &rows); }

}  // namespace tarn::slope::monochrome
