/*
 * Turns a parsed request into the render input, draws the slope page and passes it on to be
 * finished; absent options get their defaults on the way.
 */
#include "services/plot/statistical/slope/build.h"

#include <utility>

#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/slope/render_slope_html.h"

namespace tarn::slope {

// Only an absent option takes its default: a label given as empty text stays empty.
SlopeSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    SlopeSpec s;
    s.title = std::move(title);
    s.hover = opts.hj();
    s.left_label = opts.left_label.value_or("Before");
    s.right_label = opts.right_label.value_or("After");
    s.variant = SlopeVariant::from_str(opts.variant ? std::string_view(*opts.variant) : SlopeVariant::default_key());
    s.palette = opts.pal();
    s.show_text = opts.show_text.value_or(true);
    s.sort_order = opts.sort_order.value_or("none");
    s.width = opts.width.value_or(700);
    s.height = opts.height.value_or(500);
    // An absent column leaves its vector empty, and the chart then has no rows.
    if (args.labels) s.labels = std::move(*args.labels);
    if (args.left) s.left = std::move(*args.left);
    if (args.right) s.right = std::move(*args.right);
    return s;
}

html::Page build(chart_input::Request& request) {
    try {
        // Bound by reference, so args and title are moved out of the request's own records; opts
        // is still read after drawing.
        auto& [args, title, opts] = request.records();
        const SlopeSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_slope_html(spec), opts);
    } catch (...) {
        // Out of memory while drawing: the page of an empty request, so the
        // caller still gets an answer, never an exception.
        return html::failed("slope chart");
    }
}

}  // namespace tarn::slope
