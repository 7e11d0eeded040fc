/*
 * Moves a parsed request into a GanttSpec, thinning long inputs on the way, then renders it and
 * passes the text to the page finisher. Any exception on that path ends in the failure page.
 */
#include "services/plot/statistical/gantt/build.h"

#include <utility>

#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/common/interval_rows.h"
#include "services/plot/statistical/gantt/render_gantt_html.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::gantt {

GanttSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    GanttSpec s;
    tarn::common::IntervalRows rows;
    if (args.labels) rows.labels = std::move(*args.labels);
    if (args.start) rows.starts = std::move(*args.start);
    if (args.end) rows.ends = std::move(*args.end);
    if (args.categories) s.categories = std::move(*args.categories);
    if (opts.color_values) s.color_values = *opts.color_values;
    // One plan covers all the columns: the categories and colour values below are thinned by it
    // too, so entry i still describes the same task as label, start and end i. The rows are moved
    // into the spec only after this call.
    const decimate::Decimator plan = tarn::common::downsample_intervals(opts.max_points, rows);
    s.categories = plan.apply(std::move(s.categories));
    s.color_values = tarn::common::keep_rows(plan, std::move(s.color_values));
    s.labels = std::move(rows.labels);
    s.starts = std::move(rows.starts);
    s.ends = std::move(rows.ends);
    s.hover_slots = opts.hj();
    s.variant = GanttVariant::from_str(opts.variant ? std::string_view(*opts.variant) : GanttVariant::default_key());
    s.palette = opts.pal();
    s.title = std::move(title);
    s.x_label = opts.x_label.value_or("");
    s.y_label = opts.y_label.value_or("");
    s.sort_order = opts.sort_order.value_or("none");
    s.width = opts.width.value_or(1000);
    s.height = opts.height.value_or(520);
    s.gridlines = utils::grid_visible(opts.gridlines);
    return s;
}

html::Page build(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        // The arguments and title are moved out, so a request can be built only once. The options
        // are only read, since finishing the page needs them again.
        const GanttSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_gantt_html(spec), opts);
    } catch (...) {
        // Out of memory while drawing: the page of an empty request, so the
        // caller still gets an answer, never an exception.
        return html::failed("gantt chart");
    }
}

}  // namespace tarn::gantt
