/*
 * Draws a scatter whose points carry two groupings at once: categories pick the marker colour and
 * categories2 the marker shape. One call to render lists both groupings, opens the plot, writes
 * one element group per point, then fills the right margin with a HUE legend and a STYLE legend
 * below it. The markup all goes into the page string held by the plot, which close_plot takes over
 * at the end.
 */
#include <algorithm>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/statistical/common/marker.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/scatter/common.h"
#include "services/plot/statistical/scatter/drawings.h"

namespace tarn::scatter::dual_style {
namespace {

// A style's name beside its marker, cut to the legend's column.
constexpr std::size_t STYLE_NAME_BYTES = 20;

}  // namespace

std::string render(const ScatterSpec& s) {
    const std::size_t n = point_count(s);
    // With no points the result is an empty string, not an empty plot.
    if (n == 0) return {};
    Extent ex, ey;
    point_extents(s, n, ex, ey);
    const GroupList hues = group_list(s.categories, n);
    const GroupList styles = group_list(s.categories2, n);
    // The plot is 226 narrower than the page and the legend column starts 160 from the right edge:
    // a width of 900 gives a plot 674 wide and legends from x = 740.
    Plot p = open_plot(s, kit::wrap_sub(s.width, 226), padded_scale(ex, ey), n * BYTES_PER_POINT + PAGE_BYTES);
    // This refers into p, so nothing may be appended through it once p has been moved into
    // close_plot.
    std::string& out = p.frame.page;
    const double stroke = std::max(s.stroke_width, 1.2);
    for (std::size_t i = 0; i < n; ++i) {
        const auto colour = common::hex6(palette_colour(s, hues.of_point[i]));
        // Shapes repeat after eight styles, so style 8 looks like style 0. The STYLE legend below
        // takes the same remainder and so shows the shape that was drawn.
        const std::string_view shape = common::MARKER_CYCLE[styles.of_point[i] % 8];
        open_point(out, i);
        attr_f2(out, "data-x", s.x[i]);
        attr_f2(out, "data-y", s.y[i]);
        out += '>';
        common::draw_marker(out, shape, p.px(s.x[i]), p.py(s.y[i]), s.point_size, stroke, 0.78,
                            common::hex6_view(colour), common::hex6_view(colour));
        out += "</g>";
    }
    const std::int32_t lx = kit::wrap_sub(s.width, 160);
    const auto heading = [&](std::int32_t y, std::string_view text) {
        out += "<text x=\"";
        kit::put_int(out, lx);
        out += "\" y=\"";
        kit::put_int(out, y);
        out += "\" font-family=\"Arial,sans-serif\" font-size=\"10\" font-weight=\"700\" fill=\"#64748b\">";
        out += text;
        out += "</text>";
    };
    heading(PLOT_TOP + 4, "HUE");
    // The hues' entries keep the room the styles' list takes below them.
    const double styles_room = 28.0 + 20.0 * static_cast<double>(styles.names.size());
    // With a height of 600 and 3 styles, styles_room is 88 and the hue entries end at 504. The
    // maximum leaves them at least 60 of height however many styles there are.
    const common::LegendRoom room{static_cast<double>(lx), PLOT_TOP + 22.0, s.width - 4.0,
                                  std::max(PLOT_TOP + 82.0, s.height - 8.0 - styles_room), 20, 16};
    const common::LegendGrid grid = common::svg_legend_column(
        out, hues.names.size(), room, [&](std::size_t g) { return std::string_view(hues.names[g]); },
        [&](std::size_t g) { return palette_colour(s, g); });
    // The STYLE heading follows the hue entries as they were really laid out: by the grid's own
    // pitch and rows if it wrapped, otherwise 20 per hue, so 3 hues put ys at PLOT_TOP + 82.
    const std::int32_t ys =
        grid.wrapped ? common::legend_px(PLOT_TOP + 22.0 + grid.pitch * static_cast<double>(grid.rows))
                     : kit::wrap_add(PLOT_TOP + 22, static_cast<std::int64_t>(hues.names.size()) * 20);
    heading(kit::wrap_add(ys, 10), "STYLE");
    const auto grey = common::hex6(0x9ca3af);
    for (std::size_t q = 0; q < styles.names.size(); ++q) {
        // The first row's baseline is 18 below the heading's, and its marker is centred 4 above
        // that baseline to sit level with the text.
        const std::int32_t yr = kit::wrap_add(ys, 28 + static_cast<std::int64_t>(q) * 20);
        common::draw_marker(out, common::MARKER_CYCLE[q % 8], kit::wrap_sub(s.width, 152), kit::wrap_sub(yr, 4), 6.0,
                            1.2, 0.85, common::hex6_view(grey), common::hex6_view(grey));
        out += "<text x=\"";
        kit::put_int(out, kit::wrap_sub(s.width, 138));
        out += "\" y=\"";
        kit::put_int(out, yr);
        out += "\" font-family=\"Arial,sans-serif\" font-size=\"11\" fill=\"#475569\">";
        // The name is cut before it is escaped, so the limit counts the name's own bytes and
        // cannot split an XML entity.
        kit::escape_xml(out, kit::utf8_cut(styles.names[q], STYLE_NAME_BYTES));
        out += "</text>";
    }
    return close_plot(std::move(p), s.hover_slots);
}

}  // namespace tarn::scatter::dual_style
