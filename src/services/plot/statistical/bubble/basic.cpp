/*
 * Draws each point as one translucent circle with an outline of the same colour, on the shared x/y
 * axes. The layout comes first because the frame, the axes and the drawing order all depend on it;
 * when there is none, the result is empty text.
 */
#include "kit/numfmt.h"
#include "services/plot/statistical/bubble/common.h"
#include "services/plot/statistical/bubble/drawings.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::bubble::basic {

std::string render(const BubbleSpec& s) {
    const std::optional<BubbleLayout> layout = compute_layout(s);
    if (!layout) return {};
    AxisPlot p = open_axis_plot(s, *layout, plot_width(s, 76));
    draw_axes(p, s, *layout);
    std::string& out = p.frame.page;
    const std::uint32_t colour = single_colour(s);
    for (std::size_t i : layout->order) {
        open_point_circle(out, p, s, *layout, i);
        common::attr_color(out, "fill", colour);
        out += " fill-opacity=\"0.6\"";
        common::attr_color(out, "stroke", colour);
        common::attr_f2(out, "stroke-width", s.stroke_width);
        out += "/>";
    }
    return close_axis_plot(std::move(p), s.hover);
}

}  // namespace tarn::bubble::basic
