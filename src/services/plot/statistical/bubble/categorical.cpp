/*
 * Draws each point as a translucent circle coloured by its category, with a legend beside the
 * plot. The distinct names are gathered before the frame opens, because whether there are any
 * decides the plot's width. The same list then gives each circle its palette index and, once the
 * circles are written, goes to the legend.
 */
#include "kit/numfmt.h"
#include "services/plot/statistical/bubble/common.h"
#include "services/plot/statistical/bubble/drawings.h"
#include "services/plot/statistical/bubble/legend.h"
#include "services/plot/statistical/common/distinct_texts.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::bubble::categorical {

std::string render(const BubbleSpec& s) {
    const std::optional<BubbleLayout> layout = compute_layout(s);
    if (!layout) return {};
    const common::DistinctTexts groups(s.categories, layout->n, true);
    // Any category at all costs 120 pixels of plot: a width of 900 leaves 704 rather than 824.
    AxisPlot p = open_axis_plot(s, *layout, plot_width(s, groups.empty() ? 76 : 196));
    draw_axes(p, s, *layout);
    std::string& out = p.frame.page;
    for (std::size_t i : layout->order) {
        // A point past the categories has a series of its own: its index.
        const bool has_category = i < s.categories.size();
        // A category the list does not hold falls back to series 0.
        const std::size_t series = has_category ? groups.find(s.categories[i]).value_or(0) : i;
        const std::uint32_t colour = common::palette_color(s.palette, series);
        out += "<circle";
        common::attr_index(out, "data-idx", i);
        common::attr_index(out, "data-series", series);
        common::attr_f2(out, "data-y", s.y[i]);
        if (has_category) common::attr_text(out, "data-lbl", s.categories[i]);
        common::attr_i(out, "cx", p.cx(s.x[i]));
        common::attr_i(out, "cy", p.cy(s.y[i]));
        common::attr_f2(out, "r", bubble_radius(s.sizes[i], *layout, s.min_size, s.max_size));
        common::attr_color(out, "fill", colour);
        out += " fill-opacity=\"0.6\"";
        common::attr_color(out, "stroke", colour);
        common::attr_f2(out, "stroke-width", s.stroke_width);
        out += "/>";
    }
    category_legend(out, groups, s);
    return close_axis_plot(std::move(p), s.hover);
}

}  // namespace tarn::bubble::categorical
