/*
 * Turns a parsed request into a finished bullet page: the spec is filled, rendered to text and
 * passed on with the options. Anything thrown on the way ends in the failure page.
 */
#include "services/plot/statistical/bullet/build.h"

#include <utility>

#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/bullet/render_bullet_html.h"

namespace tarn::bullet {

// Labels, values and title are moved in, while the option lists are copied: opts is const here and
// build still needs it whole after rendering.
BulletSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    BulletSpec s;
    s.variant = BulletVariant::from_str(opts.variant ? std::string_view(*opts.variant) : BulletVariant::default_key());
    if (opts.targets) s.targets = *opts.targets;
    if (opts.max_vals) s.max_vals = *opts.max_vals;
    if (opts.ranges) s.ranges = *opts.ranges;
    if (opts.comparisons) s.comparisons = *opts.comparisons;
    if (args.labels) s.labels = std::move(*args.labels);
    if (args.values) s.values = std::move(*args.values);
    s.hover = opts.hj();
    s.title = std::move(title);
    s.width = opts.width.value_or(800);
    // Only a minimum: prepare makes the picture taller when the rows need more.
    s.height = opts.height.value_or(300);
    s.show_text = opts.show_text.value_or(false);
    return s;
}

html::Page build(chart_input::Request& request) {
    try {
        // Bound by reference, so the moves below empty the request's own labels, values and title;
        // a request can be built only once.
        auto& [args, title, opts] = request.records();
        const BulletSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_bullet_html(spec), opts);
    } catch (...) {
        // Out of memory while drawing: the page of an empty request, so the
        // caller still gets an answer, never an exception.
        return html::failed("bullet chart");
    }
}

}  // namespace tarn::bullet
