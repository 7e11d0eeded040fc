/*
 * Copies the request's fields into the multi-series page's own input and hands the drawing over
 * whole; no geometry is computed here.
 */
#include "services/plot/statistical/line/multi.h"

#include "services/plot/statistical/multiline/render_multiline_html.h"

namespace tarn::line::multi {

std::string render(const LineSpec& spec) {
    multiline::MultilineSpec m;
    m.title = spec.title;
    m.x_label = spec.x_label;
    m.y_label = spec.y_label;
    m.sort_order = spec.sort_order;
    // Passed by address, so `spec` has to outlive the render call below, which it does.
    m.hover_slots = &spec.hover_slots;
    m.labels = spec.x_labels;
    m.series = spec.series;
    m.palette = spec.palette;
    m.width = spec.width;
    m.height = spec.height;
    m.gridlines = spec.gridlines;
    m.show_points = spec.show_points;
    return multiline::render_multiline_html(m);
}

}  // namespace tarn::line::multi
