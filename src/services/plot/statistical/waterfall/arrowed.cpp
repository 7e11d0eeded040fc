/*
 * Draws each bar with a triangle on its leading edge, then its connector, its name and, where
 * there is room, its value. Geometry comes from bar_geom, and the triangle is placed on the drawn
 * edges of that bar.
 */
#include "services/plot/statistical/waterfall/arrowed.h"

#include "kit/numfmt.h"

namespace tarn::waterfall::arrowed {

void draw(std::string& svg, const WaterfallSpec& spec, const common::Prepared& p) {
    // Half the triangle's base, at least 4: a bar 4 pixels wide gets a triangle 8 wide.
    const std::int64_t half = p.bar_w / 2 >= 5 ? p.bar_w / 2 : 4;
    for (std::size_t i = 0; i < p.n; ++i) {
        const common::BarGeom g = common::bar_geom(p, i);
        common::rect_bar(svg, p, i, g, "0.88");
        // A rise points up from the bar's top; a fall or a total points down
        // from its bottom.
        const bool up = !p.is_total[i] && p.values[i] >= 0;
        const std::int64_t base = up ? g.y : g.y + g.h;
        const std::int64_t tip = up ? base - 8 : base + 8;
        svg += R"(<polygon points=")";
        kit::put_int(svg, g.cx);
        svg += ',';
        kit::put_int(svg, tip);
        svg += ' ';
        kit::put_int(svg, g.cx - half);
        svg += ',';
        kit::put_int(svg, base);
        svg += ' ';
        kit::put_int(svg, g.cx + half);
        svg += ',';
        kit::put_int(svg, base);
        svg += R"(" fill=")";
        kit::put_hex_color(svg, g.colour);
        svg += R"("/>)";
        common::connector(svg, p, i, false);
        common::xlabel(svg, g.cx, common::label_y(p), p.labels[i]);
        // 14 lifts the label over the 8 pixel tip; the last offset lets a label under the foot
        // clear a downward tip. The opacity must match the text given to rect_bar.
        if (g.dy >= 11 && spec.show_text && p.values_fit) common::value_over_bar(svg, p, g, 14, up ? 0 : tip - base, 0.88);
    }
}

}  // namespace tarn::waterfall::arrowed
