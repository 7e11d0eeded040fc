/*
 * Maps a BarSpec field by field to the shared renderer's input; render asks for the side by side
 * form.
 */
#include "services/plot/statistical/bar/grouped.h"

#include "services/plot/statistical/grouped_bar/render_grouped_bar_html.h"

namespace tarn::bar::grouped {

grouped_bar::GroupedBarSpec series_spec(const BarSpec& spec, bool stacked) {
    grouped_bar::GroupedBarSpec g;
    g.title = spec.title;
    g.x_label = spec.x_label;
    g.y_label = spec.y_label;
    g.sort_order = spec.sort_order;
    // Only the address is kept, so the BarSpec must outlive the returned object; do not pass a
    // temporary.
    g.hover = &spec.hover;
    g.legend_position = spec.legend_position;
    g.labels = spec.labels;
    g.series = spec.series;
    g.palette = spec.palette;
    g.width = spec.width;
    g.height = spec.height;
    g.value_label_min_px = 16;
    g.orientation = spec.orientation;
    g.gridlines = spec.gridlines;
    g.stacked = stacked;
    g.show_values = spec.show_values;
    return g;
}

std::string render(const BarSpec& spec) { return grouped_bar::render_grouped_bar_html(series_spec(spec, false)); }

}  // namespace tarn::bar::grouped
