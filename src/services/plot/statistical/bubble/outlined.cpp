/*
 * Draws each bubble as an unfilled ring, coloured by category when there are any, with a key
 * beside the plot. The categories are gathered before the plot is opened, because its margin
 * depends on whether a key will be drawn.
 */
#include <algorithm>

#include "kit/numfmt.h"
#include "services/plot/statistical/bubble/common.h"
#include "services/plot/statistical/bubble/drawings.h"
#include "services/plot/statistical/bubble/legend.h"
#include "services/plot/statistical/common/distinct_texts.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::bubble::outlined {

std::string render(const BubbleSpec& s) {
    const std::optional<BubbleLayout> layout = compute_layout(s);
    if (!layout) return {};
    const common::DistinctTexts groups(s.categories, layout->n, true);
    AxisPlot p = open_axis_plot(s, *layout, plot_width(s, groups.empty() ? 76 : 196));
    draw_axes(p, s, *layout);
    std::string& out = p.frame.page;
    const std::uint32_t plain = single_colour(s);
    // With no fill the ring is all there is to see, so it is at least 2.5 wide: 1 becomes 2.5, 4
    // stays 4.
    const double ring_width = std::max(s.stroke_width, 2.5);
    for (std::size_t i : layout->order) {
        // A point past the end of the category list takes the plain colour here.
        const std::uint32_t colour = !groups.empty() && i < s.categories.size()
                                         ? common::palette_color(s.palette, groups.find(s.categories[i]).value_or(0))
                                         : plain;
        // Leaves the tag open; the attributes below complete it.
        open_point_circle(out, p, s, *layout, i);
        out += " fill=\"none\"";
        common::attr_color(out, "stroke", colour);
        common::attr_f2(out, "stroke-width", ring_width);
        out += "/>";
    }
    category_legend(out, groups, s);
    return close_axis_plot(std::move(p), s.hover);
}

}  // namespace tarn::bubble::outlined
