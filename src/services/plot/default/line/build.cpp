/*
 * Builds the line chart page from one series, choosing the renderer by the number of values.
 * Options are resolved to defaults first, so both renderers get the same size, colour and grid
 * setting. Short series go to the SVG renderer together with their labels, and long ones to the
 * canvas page with generated x positions. Either page then goes through the same finishing step
 * with the request's options.
 */
#include "services/plot/default/line/build.h"

#include <numeric>
#include <vector>

#include "services/plot/canvas_points/canvas_points_page.h"
#include "services/plot/chart_input/request.h"
#include "services/plot/default/line/render_lines_html.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::line {

namespace {

// Above this many values the series is drawn on a canvas instead of as SVG.
constexpr std::size_t SVG_MOST_VALUES = 3000;
constexpr std::uint32_t DEFAULT_COLOUR = 0x636efa;

}  // namespace

html::Page build_line_chart(chart_input::Request& request) {
    const auto& [args, title, opts] = request.records();
    // Static, so the references and views taken of them stay valid for as long as the page is
    // being built.
    static const std::vector<double> NO_VALUES;
    static const std::vector<std::string> NO_LABELS;
    const std::vector<double>& values = args.values ? *args.values : NO_VALUES;
    // Zero counts as unset, so a request for 0x000000 is drawn in the default colour.
    const std::uint32_t colour = opts.color_hex.value_or(0) != 0 ? *opts.color_hex : DEFAULT_COLOUR;
    const bool grid = utils::grid_visible(opts.gridlines);
    const std::int32_t width = opts.width.value_or(900);
    const std::int32_t height = opts.height.value_or(480);

    std::string page;
    // 3,000 values still go to SVG, 3,001 to the canvas. An empty series also comes here, and the
    // SVG renderer returns an empty text for fewer than two points.
    if (values.size() <= SVG_MOST_VALUES) {
        LinesInput in;
        in.title = title;
        // The renderer uses only as many points as there are both labels and values, so missing
        // labels leave it nothing to draw.
        in.labels = args.labels ? *args.labels : NO_LABELS;
        in.values = values;
        in.width = width;
        in.height = height;
        in.hover = opts.hj();
        in.colour = colour;
        in.x_label = opts.x_label ? std::string_view(*opts.x_label) : std::string_view();
        in.y_label = opts.y_label ? std::string_view(*opts.y_label) : std::string_view();
        in.gridlines = grid;
        in.show_points = opts.show_points.value_or(true);
        in.sort_order = opts.sort_order ? std::string_view(*opts.sort_order) : std::string_view("none");
        page = render_lines_html(in);
    } else {
        // Labels, hover slots, markers and sorting have no place on the canvas
        // page: point i stands at x = i.
        canvas_points::CanvasPointsOpts o;
        o.title = title;
        o.x_label = opts.x_label ? std::string_view(*opts.x_label) : std::string_view();
        o.y_label = opts.y_label ? std::string_view(*opts.y_label) : std::string_view();
        o.width = width;
        o.height = height;
        o.mode = 1;
        o.color = colour;
        o.gridlines = grid;
        o.carries_values = true;
        // The canvas page needs an x for each value: four values get 0, 1, 2, 3.
        std::vector<double> xs(values.size());
        std::iota(xs.begin(), xs.end(), 0.0);
        page = canvas_points::render_canvas_points_html_id(o, xs, values).page;
    }
    return html::finished(std::move(page), opts);
}

}  // namespace tarn::line
