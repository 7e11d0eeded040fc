#include "services/plot/statistical/waterfall/lollipop.h"

#include <cmath>

#include "kit/numfmt.h"

namespace tarn::waterfall::lollipop {
namespace {

// The dot's radius.
constexpr std::int64_t DOT_R = 6;

// The value over the top end of the stick i, or, where it would stand there
// on the title, beside it: left of a dot at the stick's top where its own
// slot holds the label (the line from the step before meets the stick lower
// down), else under the dot, on a halo of the card where the stick runs on
// below it.
void value_label(std::string& svg, const common::Prepared& p, std::size_t i, const common::BarGeom& g) {
    const std::int64_t over = g.y - 10;
    if (!common::on_title(p, g.cx, over, g.label_value)) {
        common::value_text(svg, g.cx, over, g.label_value);
        return;
    }
    constexpr std::int64_t CLEAR = DOT_R + 4;
    std::string text;
    kit::put_compact(text, g.label_value);
    const tarn::common::NameBox box = tarn::common::name_box(text, 0, 0, 0, common::VALUE_PX);
    const bool dot_on_top = g.y_end <= g.y_start;
    if (dot_on_top && static_cast<double>(g.cx - CLEAR) - (box.x1 - box.x0) >= static_cast<double>(common::slot_left(p, i))) {
        common::value_text(svg, g.cx - CLEAR, g.y_end + 4, g.label_value, "end", common::VALUE_INK);
        return;
    }
    const auto baseline = static_cast<std::int64_t>(std::ceil(static_cast<double>(g.y_end + CLEAR) - box.y0));
    common::value_text(svg, g.cx, baseline, g.label_value, dot_on_top);
}

}  // namespace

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
        svg += R"(" r=")";
        kit::put_int(svg, DOT_R);
        svg += R"(" fill=")";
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
        if (spec.show_text && p.values_fit) value_label(svg, p, i, g);
    }
}

}  // namespace tarn::waterfall::lollipop
