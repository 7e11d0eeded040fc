/*
 * Draws each row as a path of three straight pieces: level from the left end, upright at the
 * middle, level to the right end. The turning point is shared by all rows, so their upright pieces
 * lie on one vertical line.
 */
#include "services/plot/statistical/slope/stepped.h"

#include "kit/numfmt.h"
#include "services/plot/statistical/slope/common.h"

namespace tarn::slope::stepped {
namespace {

void rows(std::string& svg, const SlopeSpec& spec, const common::Prepared& p) {
    const std::int64_t lx = p.left_x;
    const std::int64_t rx = p.right_x;
    // Ends at 100 and 600 turn at 350. The sum is taken in 64 bits, so it cannot overflow.
    const std::int64_t xm = (lx + rx) / 2;
    for (std::size_t i = 0; i < p.n; ++i) {
        const std::string_view colour = common::direction_colour(p.lefts[i], p.rights[i]);
        const std::int64_t yl = p.y(p.lefts[i]);
        const std::int64_t yr = p.y(p.rights[i]);
        common::path_open(svg, p, i);
        svg += "M ";
        // The middle two points share xm and differ only in height. A row whose ends are level
        // gets an upright piece of length 0 and looks like a straight line.
        const std::int64_t points[4][2] = {{lx, yl}, {xm, yl}, {xm, yr}, {rx, yr}};
        for (int k = 0; k < 4; ++k) {
            if (k != 0) svg += " L ";
            kit::put_int(svg, points[k][0]);
            svg += ' ';
            kit::put_int(svg, points[k][1]);
        }
        common::path_close(svg, colour,
                           "stroke-width=\"2\" stroke-linejoin=\"round\" stroke-linecap=\"round\" opacity=\"0.85\"");
        common::row_ends(svg, spec, p, i, colour, 4.0);
    }
}

}  // namespace

std::string render(const SlopeSpec& spec) { return common::render_rows(spec, 240, true, &rows); }

}  // namespace tarn::slope::stepped
