#include "services/plot/statistical/waterfall/lollipop.h"

#include "kit/numfmt.h"

namespace tarn::waterfall::lollipop {

void draw(std::string& svg, const WaterfallSpec& spec, const common::Prepared& p) {
    for (std::size_t i = 0; i < p.n; ++i) {
        const common::BarGeom g = common::bar_geom(p, i);
        svg += "<line";
        common::data_attrs(svg, p, i);
        svg += R"( x1=")";
        kit::put_int(svg, g.cx);
        svg += R"(" y1=")";
        kit::put_int(svg, g.y_start);
        svg += R"(" x2=")";
        kit::put_int(svg, g.cx);
        svg += R"(" y2=")";
        kit::put_int(svg, g.y_end);
        svg += R"(" stroke=")";
        kit::put_hex_color(svg, g.colour);
        svg += R"(" stroke-width="3" stroke-linecap="round"/>)";
        svg += R"(<circle cx=")";
        kit::put_int(svg, g.cx);
        svg += R"(" cy=")";
        kit::put_int(svg, g.y_end);
        svg += R"(" r="6" fill=")";
        kit::put_hex_color(svg, g.colour);
        svg += R"(" stroke="#fff" stroke-width="1.5"/>)";
        if (i + 1 < p.n && !p.is_total[i + 1]) {
            const std::int64_t next_cx = common::bar_geom(p, i + 1).cx;
            svg += R"(<line x1=")";
            kit::put_int(svg, g.cx);
            svg += R"(" y1=")";
            kit::put_int(svg, g.y_end);
            svg += R"(" x2=")";
            kit::put_int(svg, next_cx);
            svg += R"(" y2=")";
            kit::put_int(svg, g.y_end);
            svg += R"(" stroke="#6b7280" stroke-width="0.8" stroke-dasharray="2,2"/>)";
        }
        common::xlabel(svg, g.cx, common::label_y(p), p.labels[i]);
        if (spec.show_text && p.values_fit) common::value_text(svg, g.cx, g.y - 10, g.label_value);
    }
}

}  // namespace tarn::waterfall::lollipop
