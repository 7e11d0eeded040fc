/*
 * Draws the rows in one pass and in row order. Each row's path is opened, given its curve and
 * closed before row_ends adds to the same row, and render hands rows to common::render_rows as a
 * callback that appends to the SVG text.
 */
#include "services/plot/statistical/slope/curved.h"

#include "kit/numfmt.h"
#include "services/plot/statistical/slope/common.h"

namespace tarn::slope::curved {
namespace {

void rows(std::string& svg, const SlopeSpec& spec, const common::Prepared& p) {
    // One bend serves all rows, as they share the same two ends. Widening to 64 bits first keeps
    // the subtraction from overflowing; ends at 100 and 600 give 225.
    const std::int64_t bend = kit::sat_i32(static_cast<double>(std::int64_t{p.right_x} - p.left_x) * 0.45);
    for (std::size_t i = 0; i < p.n; ++i) {
        const std::string_view colour = common::direction_colour(p.lefts[i], p.rights[i]);
        common::path_open(svg, p, i);
        common::s_curve(svg, p, p.y(p.lefts[i]), p.y(p.rights[i]), bend);
        common::path_close(svg, colour, "stroke-width=\"2.4\" stroke-linecap=\"round\" opacity=\"0.85\"");
        common::row_ends(svg, spec, p, i, colour, 4.0);
    }
}

}  // namespace

std::string render(const SlopeSpec& spec) { return common::render_rows(spec, 220, true, &rows); }

}  // namespace tarn::slope::curved
