/*
 * Ranks the rows by the size of their change and draws the leading ones apart from the rest. Both
 * callbacks given to render_rows, rows for the marks and mover_places for the label heights, call
 * movers on the prepared data. They therefore agree on which rows are flagged, and a change to the
 * selection belongs in movers alone.
 */
#include "services/plot/statistical/slope/highlighted.h"

#include <cmath>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/sort.h"
#include "services/plot/statistical/slope/common.h"

namespace tarn::slope::highlighted {
namespace {

constexpr std::size_t SHOWN = 3;

// The rows of the three largest changes (stable; a NaN change after every
// number).
std::vector<bool> movers(const common::Prepared& p) {
    std::vector<double> change(p.n);
    // The absolute value lets a large fall rank with a large rise.
    for (std::size_t i = 0; i < p.n; ++i) change[i] = std::fabs(p.rights[i] - p.lefts[i]);
    const tarn::common::Order order = tarn::common::sort_indices(change, p.n, {}, "desc");
    std::vector<bool> flagged(p.n, false);
    // Changes of 15, -7, 25, 13 and -6 sort as rows 2, 0, 3, 1, 4, so rows 0, 2 and 3 are flagged.
    // The bound on order.size() covers a chart with fewer than three rows.
    for (std::size_t k = 0; k < order.size() && k < SHOWN; ++k) flagged[order[k]] = true;
    return flagged;
}

// Draws the line and two plain dots itself instead of calling row_ends, so the row stays without
// labels.
void grey_row(std::string& svg, const common::Prepared& p, std::size_t i) {
    const std::int32_t yl = p.y(p.lefts[i]);
    const std::int32_t yr = p.y(p.rights[i]);
    svg += "<line x1=\"";
    kit::put_int(svg, p.left_x);
    svg += "\" y1=\"";
    kit::put_int(svg, yl);
    svg += "\" x2=\"";
    kit::put_int(svg, p.right_x);
    svg += "\" y2=\"";
    kit::put_int(svg, yr);
    svg += "\" stroke=\"#6b7280\" stroke-width=\"1.2\" stroke-linecap=\"round\" opacity=\"0.5\"/>";
    common::dot(svg, p.left_x, yl, "#cbd5e1", 2.5);
    common::dot(svg, p.right_x, yr, "#cbd5e1", 2.5);
}

void rows(std::string& svg, const SlopeSpec& spec, const common::Prepared& p) {
    const std::vector<bool> flagged = movers(p);
    // The grey rows need a full pass of their own: SVG paints in document order, and in a single
    // loop a later grey row would cross over a highlighted one.
    for (std::size_t i = 0; i < p.n; ++i) {
        if (!flagged[i]) grey_row(svg, p, i);
    }
    for (std::size_t i = 0; i < p.n; ++i) {
        if (!flagged[i]) continue;
        const std::string_view colour = common::direction_colour(p.lefts[i], p.rights[i]);
        common::straight_line(svg, p, i, colour, "3", "1");
        common::row_ends(svg, spec, p, i, colour, 5.0);
    }
}

// Only the movers write labels, at their values' heights.
void mover_places(const SlopeSpec&, const common::Prepared& p, std::vector<std::int64_t>& left,
                  std::vector<std::int64_t>& right) {
    const std::vector<bool> flagged = movers(p);
    for (std::size_t i = 0; i < p.n; ++i) {
        // Entries of the other rows keep the values they came with. Both lists must already hold
        // p.n entries, as they are written by index.
        if (!flagged[i]) continue;
        left[i] = p.y(p.lefts[i]);
        right[i] = p.y(p.rights[i]);
    }
}

}  // namespace

std::string render(const SlopeSpec& spec) { return common::render_rows(spec, 200, true, &rows, &mover_places); }

}  // namespace tarn::slope::highlighted
