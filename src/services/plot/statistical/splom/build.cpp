/*
 * Turns a request into a finished page in three steps: fill_spec gathers the input and its
 * defaults, render_splom_html draws it, and html::finished completes the result with the same
 * options.
 */
#include "services/plot/statistical/splom/build.h"

#include <new>

#include "services/plot/chart_input/request.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/splom/render_splom_html.h"

namespace tarn::splom {

// Takes args and title by value so that the lists can be moved instead of copied. Absent axes or
// series leave the spec's own defaults in place, and absent options take the values given here,
// such as 900 by 900.
SplomSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    SplomSpec s;
    s.title = std::move(title);
    if (args.axes) s.axes = std::move(*args.axes);
    if (args.series) s.rows = std::move(*args.series);
    s.hover_slots = opts.hj();
    s.variant = SplomVariant::from_str(opts.variant ? std::string_view(*opts.variant) : SplomVariant::default_key());
    s.palette = opts.pal();
    s.colorscale = opts.colorscale.value_or("");
    s.point_size = opts.point_size.value_or(2.2);
    s.width = opts.width.value_or(900);
    s.height = opts.height.value_or(900);
    return s;
}

html::Page build(chart_input::Request& request) {
    try {
        // These names refer to the request's own records, and the moves below empty args and
        // title. opts is only read, because html::finished needs it after the drawing.
        auto& [args, title, opts] = request.records();
        const SplomSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_splom_html(spec), opts);
    } catch (const std::bad_alloc&) {
        throw;  // a page larger than memory: the caller's MemoryError
    } catch (...) {
        return html::failed("scatter-plot matrix");
    }
}

}  // namespace tarn::splom
