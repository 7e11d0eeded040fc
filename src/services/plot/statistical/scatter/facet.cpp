/*
 * Draws one scatter panel per distinct category in a near-square grid, with the same x and y range
 * in each panel so that positions compare across them. The render function groups the points,
 * works out the grid and the panel size, then writes each panel's frame, name and points into one
 * SVG string. Names too wide for their panel are tagged as they are written, and the fitting code
 * for them is added once after the drawing. The SVG and the hover data are then wrapped into an
 * HTML page.
 */
#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "kit/plot_box.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/common/marker.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/common/svg_attr.h"
#include "services/plot/statistical/common/svg_document.h"
#include "services/plot/statistical/scatter/common.h"
#include "services/plot/statistical/scatter/drawings.h"

namespace tarn::scatter::facet {
namespace {

// The padded range around the middle of the extent: (1 + 2 * fraction) times
// the data range, centred.
void centred_range(const Extent& e, double widen, double& origin, double& span) {
    // An extent of 10 to 20 with widen 1.12 has its middle at 15 and a half width of 5.6, which
    // gives origin 9.4 and span 11.2. An extent of zero width is widened as if it were 1e-9 wide.
    const double mid = (e.hi + e.lo) * 0.5;
    const double half = std::max(e.hi - e.lo, 1e-9) * widen * 0.5;
    origin = mid - half;
    span = (mid + half) - origin;
}

}  // namespace

std::string render(const ScatterSpec& s) {
    const std::size_t n = point_count(s);
    if (n == 0) return {};
    GroupList facets = group_list(s.categories, n);
    // Without categories no point has a name to compare, and this flag is what puts them all into
    // the one panel.
    const bool single = facets.names.size() <= 1;
    // The empty name stands for that one panel: it keeps k at 1 or more, and the panel is drawn
    // without a heading.
    if (facets.names.empty()) facets.names.push_back(std::string_view());
    const std::size_t k = facets.names.size();
    // Columns are the square root of the panel count rounded up, and rows are the count divided by
    // the columns, rounded up: 5 panels give 3 columns and 2 rows, 7 give 3 and 3.
    const std::int32_t cols = std::max<std::int32_t>(1, kit::sat_i32(std::ceil(std::sqrt(static_cast<double>(k)))));
    const std::int32_t facet_count = kit::sat_i32(static_cast<double>(k));
    const std::int32_t rows = static_cast<std::int32_t>((static_cast<std::int64_t>(facet_count) + cols - 1) / cols);

    Extent ex, ey;
    point_extents(s, n, ex, ey);
    double x0, xspan, y0, yspan;
    // The ranges come from all points, not from one panel's, and are computed once for the whole
    // grid.
    centred_range(ex, 1.12, x0, xspan);
    centred_range(ey, 1.16, y0, yspan);

    const std::int32_t title_room = s.title.empty() ? 0 : 30;
    const std::int32_t top = 16 + title_room;
    const std::int32_t plot_height = kit::wrap_sub(kit::wrap_sub(s.height, 32), title_room);
    // The sum 14 * cols + 18 is two margins of 16 and a gap of 14 between neighbours. A width of
    // 900 with 3 columns gives panels 280 wide at x = 16, 310 and 604, the last ending at 884.
    const std::int32_t pw = kit::wrap_sub(kit::wrap_sub(s.width, 14 * static_cast<std::int64_t>(cols)), 18) / cols;
    // The 14 added back is there because rows have one gap fewer than their number. A height of
    // 600 with a title and 2 rows gives a plot height of 538 and panels 262 high, the lower one
    // ending at 584.
    const std::int32_t ph =
        kit::wrap_add(kit::wrap_sub(plot_height, 14 * static_cast<std::int64_t>(rows)), 14) / std::max(rows, 1);

    std::string svg;
    svg.reserve(n * 60 + k * 400 + 4096);
    common::svg_open_rescalable(svg, s.width, s.height, 16, top, kit::wrap_sub(s.width, 32), plot_height,
                                kit::LAYOUT_POINTS);
    if (!s.title.empty()) common::svg_title(svg, s.title, s.width / 2, 20);

    // A facet's name wider than its panel is written with the panel's width
    // as its room, and the page shortens it there, its whole text in its
    // tooltip.
    const double name_room = std::max(0.0, static_cast<double>(pw) - 8.0);
    bool titles_fitted = false;
    // Radius and outline are the same for each circle, so they are formatted once, outside the
    // loops. The radius is never drawn below 3.
    std::string radius, outline;
    kit::put_f2(radius, std::max(s.point_size, 3.0));
    kit::put_f2(outline, s.stroke_width);
    for (std::size_t f = 0; f < k; ++f) {
        // Panels fill the grid row by row: with 3 columns, panel 4 is in column 1 of row 1, both
        // counted from 0.
        const std::int64_t col = static_cast<std::int64_t>(f % static_cast<std::size_t>(cols));
        const std::int64_t row = static_cast<std::int64_t>(f / static_cast<std::size_t>(cols));
        const std::int32_t px = kit::wrap_add(16, col * kit::wrap_add(pw, 14));
        const std::int32_t py = kit::wrap_add(top, row * kit::wrap_add(ph, 14));
        const auto colour = common::hex6(palette_colour(s, f));
        svg += "<rect x=\"";
        kit::put_int(svg, px);
        svg += "\" y=\"";
        kit::put_int(svg, py);
        svg += "\" width=\"";
        kit::put_int(svg, pw);
        svg += "\" height=\"";
        kit::put_int(svg, ph);
        svg += "\" fill=\"none\" stroke=\"#cbd5e1\" stroke-width=\"1\"/>";
        // The name's baseline is 6 above the frame, in the gap of 14 between rows or, for the
        // first row, in the space above the grid.
        if (!facets.names[f].empty()) {
            svg += "<text x=\"";
            kit::put_int(svg, kit::wrap_add(px, pw / 2));
            svg += "\" y=\"";
            kit::put_int(svg, kit::wrap_sub(py, 6));
            svg += '"';
            // Bold, a tenth wider than the plain estimate.
            if (common::name_overruns(facets.names[f], name_room, 11 * 1.1)) {
                svg += " class=\"tw-ft\"";
                common::attr_f2(svg, "data-tw-room", name_room);
                titles_fitted = true;
            }
            svg +=
                " text-anchor=\"middle\" font-family=\"-apple-system,Arial,sans-serif\" font-size=\"11\" "
                "font-weight=\"700\" fill=\"#374151\">";
            kit::escape_xml(svg, facets.names[f]);
            svg += "</text>";
        }
        // Each panel walks all points and skips those of other panels, so the time grows with
        // panels times points. The index written in data-idx is therefore the point's place in the
        // whole data, not in its panel.
        for (std::size_t i = 0; i < n; ++i) {
            const bool member = i < s.categories.size() ? s.categories[i] == facets.names[f] : single;
            if (!member) continue;
            // A value at x0 lands on the left edge and one at x0 + xspan on the right: with px 16,
            // pw 280, x0 9.4 and xspan 11.2, x = 15 gives cx = 156. The y position is measured up
            // from the bottom edge because SVG's y grows downwards.
            const double cx = px + pw * ((s.x[i] - x0) / xspan);
            const double cy = kit::wrap_add(py, ph) - ph * ((s.y[i] - y0) / yspan);
            svg += "<circle data-idx=\"";
            kit::put_uint(svg, i);
            svg += "\" data-x=\"";
            kit::put_f2(svg, s.x[i]);
            svg += "\" data-y=\"";
            kit::put_f2(svg, s.y[i]);
            svg += "\" cx=\"";
            kit::put_f2(svg, cx);
            svg += "\" cy=\"";
            kit::put_f2(svg, cy);
            svg += "\" r=\"";
            svg += radius;
            svg += "\" fill=\"#";
            svg += common::hex6_view(colour);
            svg += "\" fill-opacity=\"0.8\" stroke=\"#";
            svg += common::hex6_view(colour);
            svg += "\" stroke-width=\"";
            svg += outline;
            svg += "\"/>";
        }
    }
    svg += "</svg>";
    // This goes after the closing svg tag, outside the drawing, and finds the tagged names by the
    // class given to them above.
    if (titles_fitted) common::put_name_fit(svg, ".tw-ft");
    // Without hover slots the page still gets a valid, empty JSON array.
    const std::string hover = s.hover_slots.empty() ? std::string("[]") : hover::slots_to_json(s.hover_slots);
    return hover::build_chart_html(s.title, svg, hover);
}

}  // namespace tarn::scatter::facet
