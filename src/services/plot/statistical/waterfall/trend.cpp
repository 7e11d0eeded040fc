/*
 * Draws faint bars with connectors, then a line through the running totals after each bar. The bar
 * loop gathers the line's points and the value labels in separate strings, because both must be
 * written after all the bars to lie over them.
 */
#include "services/plot/statistical/waterfall/trend.h"

#include "kit/numfmt.h"

namespace tarn::waterfall::trend {

void draw(std::string& svg, const WaterfallSpec& spec, const common::Prepared& p) {
    std::string points, values;
    points.reserve(p.n * 12);
    for (std::size_t i = 0; i < p.n; ++i) {
        const common::BarGeom g = common::bar_geom(p, i);
        common::rect_bar(svg, p, i, g, "0.55");
        common::connector(svg, p, i, true);
        common::xlabel(svg, g.cx, common::label_y(p), p.labels[i]);
        if (g.dy >= 11 && spec.show_text && p.values_fit) common::value_text(values, g.cx, g.y - 3, g.label_value, true);
        if (i > 0) points += ' ';
        kit::put_int(points, g.cx);
        points += ',';
        kit::put_int(points, g.y_end);
    }
    // The values stand where the trend line meets their bars: written over
    // the line, each on a halo, the line passes under them.
    if (p.n < 2) {
        svg += values;
        return;
    }
    // The white line beneath is 4 wide against 2.2, leaving a rim of 0.9 on each side that sets
    // the trend off from the bars.
    svg += R"(<polyline points=")";
    svg += points;
    svg += R"(" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" stroke-linejoin="round" opacity="0.9"/>)";
    svg += R"(<polyline points=")";
    svg += points;
    svg += R"(" fill="none" stroke="#f59e0b" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/>)";
    // A second pass, so the dots cover the line's joints.
    for (std::size_t i = 0; i < p.n; ++i) {
        const common::BarGeom g = common::bar_geom(p, i);
        svg += R"(<circle cx=")";
        kit::put_int(svg, g.cx);
        svg += R"(" cy=")";
        kit::put_int(svg, g.y_end);
        svg += R"(" r="3.4" fill="#f59e0b" stroke="#fff" stroke-width="1.2"/>)";
    }
    svg += values;
}

}  // namespace tarn::waterfall::trend
