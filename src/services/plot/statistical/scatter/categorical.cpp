/*
 * Draws points coloured by category, with a legend at the right. The group list is built first,
 * because its names decide the plot width and its indexes pick the colours of both markers and
 * legend entries, which keeps the two in agreement.
 */
#include "kit/numfmt.h"
#include "services/plot/statistical/common/marker.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/scatter/common.h"
#include "services/plot/statistical/scatter/drawings.h"

namespace tarn::scatter::categorical {

std::string render(const ScatterSpec& s) {
    const std::size_t n = point_count(s);
    if (n == 0) return {};
    const GroupList groups = group_list(s.categories, n);
    Extent ex, ey;
    point_extents(s, n, ex, ey);
    // Named groups cost 120 px more for the legend: at width 900 the plot ends at 760 and the
    // legend room starts at 770.
    const std::int32_t pw = kit::wrap_sub(s.width, groups.names.empty() ? 76 : 196);
    Plot p = open_plot(s, pw, padded_scale(ex, ey), n * BYTES_PER_POINT + PAGE_BYTES);
    std::string& out = p.frame.page;
    for (std::size_t i = 0; i < n; ++i) {
        // A point without a category carries index 0 and so shares the first group's colour and
        // series number.
        const std::size_t g = groups.of_point[i];
        const auto colour = common::hex6(palette_colour(s, g));
        open_point(out, i);
        out += " data-series=\"";
        kit::put_uint(out, g);
        out += '"';
        attr_f2(out, "data-x", s.x[i]);
        attr_f2(out, "data-y", s.y[i]);
        if (i < s.categories.size()) attr_text(out, "data-lbl", s.categories[i]);
        out += '>';
        common::draw_marker(out, s.symbol, p.px(s.x[i]), p.py(s.y[i]), s.point_size, s.stroke_width, 0.75,
                            common::hex6_view(colour), common::hex6_view(colour));
        out += "</g>";
    }
    const common::LegendRoom room{s.width - 130.0, PLOT_TOP + 4.0, s.width - 4.0, s.height - 8.0, 20, 20};
    common::svg_legend_column(
        out, groups.names.size(), room, [&](std::size_t k) { return std::string_view(groups.names[k]); },
        [&](std::size_t k) { return palette_colour(s, k); });
    return close_plot(std::move(p), s.hover_slots);
}

}  // namespace tarn::scatter::categorical
