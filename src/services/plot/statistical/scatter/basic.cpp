/*
 * Draws each point as one marker group in a single colour: the extents give the padded scale, the
 * scale opens the page, and the groups are appended before the page is closed.
 */
#include "kit/numfmt.h"
#include "services/plot/statistical/common/marker.h"
#include "services/plot/statistical/scatter/common.h"
#include "services/plot/statistical/scatter/drawings.h"

namespace tarn::scatter::basic {

std::string render(const ScatterSpec& s) {
    const std::size_t n = point_count(s);
    if (n == 0) return {};
    Extent ex, ey;
    point_extents(s, n, ex, ey);
    // Taking 76 off the width leaves 20 px right of the plot: at width 900 it runs from 56 to 880.
    Plot p = open_plot(s, kit::wrap_sub(s.width, 76), padded_scale(ex, ey), n * BYTES_PER_POINT + PAGE_BYTES);
    // Zero counts as unset and takes the default colour.
    const auto colour = common::hex6(s.color_hex != 0 ? s.color_hex : DEFAULT_POINT_COLOUR);
    std::string& out = p.frame.page;
    for (std::size_t i = 0; i < n; ++i) {
        open_point(out, i);
        attr_f2(out, "data-x", s.x[i]);
        attr_f2(out, "data-y", s.y[i]);
        if (i < s.labels.size()) attr_text(out, "data-lbl", s.labels[i]);
        out += '>';
        common::draw_marker(out, s.symbol, p.px(s.x[i]), p.py(s.y[i]), s.point_size, s.stroke_width, 0.75,
                            common::hex6_view(colour), common::hex6_view(colour));
        out += "</g>";
    }
    return close_plot(std::move(p), s.hover_slots);
}

}  // namespace tarn::scatter::basic
