/*
 * Draws each row as a straight line with a dot at both ends, all in the colour of its direction.
 */
#include "services/plot/statistical/slope/basic.h"

#include "services/plot/statistical/slope/common.h"

namespace tarn::slope::basic {
namespace {

void rows(std::string& svg, const SlopeSpec& spec, const common::Prepared& p) {
    for (std::size_t i = 0; i < p.n; ++i) {
        const std::string_view colour = common::direction_colour(p.lefts[i], p.rights[i]);
        // The line goes first, so the dots cover its ends.
        common::straight_line(svg, p, i, colour, "2", "0.75");
        common::row_ends(svg, spec, p, i, colour, 4.0);
    }
}

}  // namespace

// The default label places fit here, because row_ends writes at the values' heights.
std::string render(const SlopeSpec& spec) { return common::render_rows(spec, 200, true, &rows); }

}  // namespace tarn::slope::basic
