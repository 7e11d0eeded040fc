/*
 * Turns a parsed request into a finished page: the lists are moved out and down-sampled, absent
 * options get their defaults, the chosen variant draws the text and the post-pass completes it.
 * The request's lists and title are spent afterwards, while its options are only read, because the
 * post-pass still needs them.
 */
#include "services/plot/statistical/dumbbell/build.h"

#include <utility>

#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/common/interval_rows.h"
#include "services/plot/statistical/dumbbell/render_dumbbell_html.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::dumbbell {

DumbbellSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    DumbbellSpec s;
    tarn::common::IntervalRows rows;
    // A list missing from the request stays empty, so prepare finds no row and the page text comes
    // out empty.
    if (args.labels) rows.labels = std::move(*args.labels);
    if (args.start) rows.starts = std::move(*args.start);
    if (args.end) rows.ends = std::move(*args.end);
    // The three lists go in together, because a row is one index across all of them.
    tarn::common::downsample_intervals(opts.max_points, rows);
    s.labels = std::move(rows.labels);
    s.starts = std::move(rows.starts);
    s.ends = std::move(rows.ends);
    s.variant =
        DumbbellVariant::from_str(opts.variant ? std::string_view(*opts.variant) : DumbbellVariant::default_key());
    s.start_name = opts.series_name_start.value_or("Start");
    s.end_name = opts.series_name_end.value_or("End");
    s.title = std::move(title);
    s.x_label = opts.x_label.value_or("");
    s.y_label = opts.y_label.value_or("");
    s.sort_order = opts.sort_order.value_or("none");
    s.hover_slots = opts.hj();
    s.palette = opts.pal();
    s.width = opts.width.value_or(1000);
    s.height = opts.height.value_or(500);
    s.gridlines = utils::grid_visible(opts.gridlines);
    s.show_text = opts.show_text.value_or(false);
    return s;
}

html::Page build(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        const DumbbellSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_dumbbell_html(spec), opts);
    } catch (...) {
        // Out of memory while drawing: the page of an empty request, so the
        // caller still gets an answer, never an exception.
        return html::failed("dumbbell chart");
    }
}

}  // namespace tarn::dumbbell
