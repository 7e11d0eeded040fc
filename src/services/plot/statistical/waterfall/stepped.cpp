/*
 * Draws each bar as wide as its slot, so neighbours meet and the steps read without connectors.
 * Labels are centred on the drawn rectangle.
 */
#include "services/plot/statistical/waterfall/stepped.h"

#include "kit/numfmt.h"

namespace tarn::waterfall::stepped {

void draw(std::string& svg, const WaterfallSpec& spec, const common::Prepared& p) {
    // Slots narrower than 3 are drawn 2 wide, so bars stay visible even when slot_w is 0.
    const std::int64_t w = p.slot_w >= 3 ? p.slot_w : 2;
    for (std::size_t i = 0; i < p.n; ++i) {
        const common::BarGeom g = common::bar_geom(p, i);
        const std::int64_t xs = common::slot_left(p, i);
        svg += "<rect";
        common::data_attrs(svg, p, i);
        svg += R"( x=")";
        kit::put_int(svg, xs);
        svg += R"(" y=")";
        kit::put_int(svg, g.y);
        svg += R"(" width=")";
        kit::put_int(svg, w);
        svg += R"(" height=")";
        kit::put_int(svg, g.h);
        svg += R"(" fill=")";
        kit::put_hex_color(svg, g.colour);
        svg += R"(" stroke="#fff" stroke-width="1" opacity="0.92"/>)";
        const std::int64_t label_x = xs + w / 2;
        common::xlabel(svg, label_x, common::label_y(p), p.labels[i]);
        // Tests the true height, since g.h is raised to at least 2.
        if (g.dy >= 11 && spec.show_text && p.values_fit) common::value_text(svg, label_x, g.y - 3, g.label_value);
    }
}

}  // namespace tarn::waterfall::stepped
