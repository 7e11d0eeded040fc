/*
 * Copies the request's fields one by one into the input of the plain line page and leaves all
 * drawing to render_lines_html.
 */
#include "services/plot/statistical/line/basic.h"

#include "services/plot/default/line/render_lines_html.h"

namespace tarn::line::basic {

std::string render(const LineSpec& spec) {
    LinesInput in;
    in.title = spec.title;
    in.labels = spec.labels;
    in.values = spec.values;
    in.width = spec.width;
    in.height = spec.height;
    in.hover = spec.hover_slots;
    // Zero means no colour was given, so a request for black (0x000000) also gets this default.
    in.colour = spec.color_hex != 0 ? spec.color_hex : 0x636efa;
    in.x_label = spec.x_label;
    in.y_label = spec.y_label;
    in.gridlines = spec.gridlines;
    in.show_points = spec.show_points;
    in.sort_order = spec.sort_order;
    return render_lines_html(in);
}

}  // namespace tarn::line::basic
