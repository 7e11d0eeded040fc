/*
 * Builds the scatter and line charts along one path: build_points gathers the request's lists and
 * render_frame draws them, the two public builders differing only in drawing mode.
 */
#include "services/plot/seaborn/_3d/points.h"

#include "services/plot/chart_input/request.h"
#include "services/plot/seaborn/_3d/frame.h"

namespace tarn::_3d {

namespace {

constexpr std::uint8_t SCATTER_MODE = 0;
constexpr std::uint8_t LINE_MODE = 2;

html::Page build_points(std::uint8_t kind, chart_input::Request& read) {
    chart_input::ChartRequest& request = read.records();
    Arrays3d arrays;
    // The coordinates are moved out of the request, so nothing later may read them from args; the
    // colour lists are copied and opts reaches render_frame whole.
    if (request.args.x) arrays.x = std::move(*request.args.x);
    if (request.args.y) arrays.y = std::move(*request.args.y);
    if (request.args.z) arrays.z = std::move(*request.args.z);
    if (request.opts.color_values) arrays.values = *request.opts.color_values;
    if (request.opts.color_labels) arrays.labels = *request.opts.color_labels;
    return render_frame(kind, request, arrays, Defaults3d{});
}

}  // namespace

html::Page build_scatter3d_chart(chart_input::Request& request) { return build_points(SCATTER_MODE, request); }

html::Page build_line3d_chart(chart_input::Request& request) { return build_points(LINE_MODE, request); }

}  // namespace tarn::_3d
