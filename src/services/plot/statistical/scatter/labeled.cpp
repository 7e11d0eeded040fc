/*
 * Draws a scatter with short text labels above its points. A first pass writes the markers,
 * coloured by category or in one colour, and a second pass writes the labels that find room. Both
 * passes append to the page string inside the plot, which close_plot finishes.
 */
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/marker.h"
#include "services/plot/statistical/common/name_fit.h"
#include "services/plot/statistical/scatter/common.h"
#include "services/plot/statistical/scatter/drawings.h"

namespace tarn::scatter::labeled {

// The same cut is used to measure a label and to write it; if the two differed, the box checked
// for overlap would not match the text on the page.
constexpr std::size_t LABEL_BYTES = 20;
// Has to agree with the font-size of 10 in the label markup below, as the label's box is computed
// from it.
constexpr double LABEL_PX = 10;

std::string render(const ScatterSpec& s) {
    const std::size_t n = point_count(s);
    if (n == 0) return {};
    Extent ex, ey;
    point_extents(s, n, ex, ey);
    Plot p = open_plot(s, kit::wrap_sub(s.width, 76), padded_scale(ex, ey), n * BYTES_PER_POINT + PAGE_BYTES);
    std::string& out = p.frame.page;
    const GroupList groups = group_list(s.categories, n);
    // A color_hex of 0 counts as not set and gives the default colour.
    const auto single = common::hex6(s.color_hex != 0 ? s.color_hex : DEFAULT_POINT_COLOUR);
    for (std::size_t i = 0; i < n; ++i) {
        const auto colour = s.categories.empty() ? single : common::hex6(palette_colour(s, groups.of_point[i]));
        open_point(out, i);
        out += '>';
        common::draw_marker(out, s.symbol, p.px(s.x[i]), p.py(s.y[i]), s.point_size, s.stroke_width, 0.7,
                            common::hex6_view(colour), common::hex6_view(colour));
        out += "</g>";
    }
    // Labels after every marker, so no marker covers a label.
    const std::int32_t lift = kit::wrap_add(kit::sat_i32(s.point_size), 5);
    // A label that would run into one written before it is left to its
    // point's tooltip.
    common::NamesKeptClear clear(s.width, s.height);
    // There may be fewer labels than points, and the remaining points then have none. Labels are
    // tried in index order, so where two would collide the earlier point keeps its label.
    for (std::size_t i = 0; i < n && i < s.labels.size(); ++i) {
        if (s.labels[i].empty()) continue;
        // The baseline sits above the marker's centre by the point size plus 5, so a size of 6
        // lifts it by 11.
        const std::int32_t x = p.px(s.x[i]), y = kit::wrap_sub(p.py(s.y[i]), lift);
        if (!clear.keep(common::name_box(kit::utf8_cut(s.labels[i], LABEL_BYTES), x, y, 0, LABEL_PX))) continue;
        out += "<text x=\"";
        kit::put_int(out, x);
        out += "\" y=\"";
        kit::put_int(out, y);
        out +=
            "\" text-anchor=\"middle\" font-family=\"Arial,sans-serif\" font-size=\"10\" font-weight=\"600\" "
            "fill=\"#e2e8f0\" stroke=\"#0f172a\" stroke-width=\"3\" paint-order=\"stroke\">";
        kit::escape_xml(out, kit::utf8_cut(s.labels[i], LABEL_BYTES));
        out += "</text>";
    }
    return close_plot(std::move(p), s.hover_slots);
}

}  // namespace tarn::scatter::labeled
