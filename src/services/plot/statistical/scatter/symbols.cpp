/*
 * Draws points told apart by marker shape. With categories, the shape and the colour follow the
 * point's group; without them, the shape follows the point's index and all points share one
 * colour. The key at the right walks the same group numbers as the points, which is what ties its
 * colours to theirs.
 */
#include <algorithm>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/marker.h"
#include "services/plot/statistical/scatter/common.h"
#include "services/plot/statistical/scatter/drawings.h"

namespace tarn::scatter::symbols {

std::string render(const ScatterSpec& s) {
    const std::size_t n = point_count(s);
    if (n == 0) return {};
    const GroupList groups = group_list(s.categories, n);
    Extent ex, ey;
    point_extents(s, n, ex, ey);
    // The key needs 140 pixels more at the right, taken from the plot only when there are groups
    // to name.
    const std::int32_t pw = kit::wrap_sub(s.width, groups.names.empty() ? 76 : 216);
    Plot p = open_plot(s, pw, padded_scale(ex, ey), n * BYTES_PER_POINT + PAGE_BYTES);
    std::string& out = p.frame.page;
    const auto base = common::hex6(s.color_hex != 0 ? s.color_hex : DEFAULT_POINT_COLOUR);
    const double stroke = std::max(s.stroke_width, 1.2);
    for (std::size_t i = 0; i < n; ++i) {
        // A point's own symbol replaces the shape but not the colour; an empty text counts as no
        // symbol.
        const bool own = i < s.symbols.size() && !s.symbols[i].empty();
        std::string_view shape;
        auto colour = base;
        // A point past the end of a shorter category list has no group, so it takes the base
        // colour and a shape by index.
        if (!groups.names.empty() && i < s.categories.size()) {
            const std::size_t g = groups.of_point[i];
            // Shapes repeat after eight: group 8 has the shape of group 0.
            shape = own ? std::string_view(s.symbols[i]) : common::MARKER_CYCLE[g % 8];
            colour = common::hex6(palette_colour(s, g));
        } else {
            shape = own ? std::string_view(s.symbols[i]) : common::MARKER_CYCLE[i % 8];
        }
        open_point(out, i);
        attr_f2(out, "data-x", s.x[i]);
        attr_f2(out, "data-y", s.y[i]);
        if (i < s.categories.size()) attr_text(out, "data-lbl", s.categories[i]);
        out += '>';
        common::draw_marker(out, shape, p.px(s.x[i]), p.py(s.y[i]), s.point_size, stroke, 0.78,
                            common::hex6_view(colour), common::hex6_view(colour));
        out += "</g>";
    }
    for (std::size_t k = 0; k < groups.names.size(); ++k) {
        const auto colour = common::hex6(palette_colour(s, k));
        // Computed in 64 bits so that a large group number cannot overflow the multiplication; row
        // 3 stands 66 pixels below row 0.
        const std::int64_t row = static_cast<std::int64_t>(k) * 22;
        common::draw_marker(out, common::MARKER_CYCLE[k % 8], kit::wrap_sub(s.width, 142),
                            kit::wrap_add(PLOT_TOP + 10, row), 6.0, 1.2, 0.85, common::hex6_view(colour),
                            common::hex6_view(colour));
        out += "<text x=\"";
        kit::put_int(out, kit::wrap_sub(s.width, 128));
        out += "\" y=\"";
        kit::put_int(out, kit::wrap_add(PLOT_TOP + 14, row));
        out += "\" font-family=\"Arial,sans-serif\" font-size=\"11\" fill=\"#475569\">";
        // The name starts 128 pixels from the right edge, and 4 of them stay free.
        put_key_name(out, groups.names[k], 128 - 4);
        out += "</text>";
    }
    return close_plot(std::move(p), s.hover_slots);
}

}  // namespace tarn::scatter::symbols
