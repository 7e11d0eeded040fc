/*
 * Goes over the rows twice: first to find the largest change, then to draw each line with a width
 * relative to it. Widths therefore compare rows within one chart, not between charts.
 */
#include "services/plot/statistical/slope/thick.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "services/plot/statistical/slope/common.h"

namespace tarn::slope::thick {
namespace {

void rows(std::string& svg, const SlopeSpec& spec, const common::Prepared& p) {
    // The largest change, NaN skipped, at least 1e-12.
    double largest = 0;
    for (std::size_t i = 0; i < p.n; ++i) {
        const double d = std::fabs(p.rights[i] - p.lefts[i]);
        if (!std::isnan(d)) largest = std::max(largest, d);
    }
    // Keeps the division below from being 0/0 when no row changes; such lines get the thinnest
    // width, 1.2.
    largest = std::max(largest, 1e-12);
    std::string width;
    for (std::size_t i = 0; i < p.n; ++i) {
        const std::string_view colour = common::direction_colour(p.lefts[i], p.rights[i]);
        width.clear();
        // put_f2 appends, hence the clear before it. Widths run from 1.2 to 8.2: with a largest
        // change of 10, a change of 5 gives 0.5 * 7 + 1.2 = 4.7.
        kit::put_f2(width, std::fabs(p.rights[i] - p.lefts[i]) / largest * 7.0 + 1.2);
        common::straight_line(svg, p, i, colour, width, "0.7");
        common::row_ends(svg, spec, p, i, colour, 4.0);
    }
}

}  // namespace

std::string render(const SlopeSpec& spec) { return common::render_rows(spec, 220, true, &rows); }

}  // namespace tarn::slope::thick
