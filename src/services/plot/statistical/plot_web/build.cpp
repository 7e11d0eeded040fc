/*
 * Turns a parsed chart request into the finished web plot page. The request's arrays and title are
 * moved into a spec, defaults fill the gaps, and the rendered text goes through the page finishing
 * step together with the options. An exception on the way ends in the failure page instead of
 * leaving the entry.
 */
#include "services/plot/statistical/plot_web/build.h"

#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/plot_web/render_plot_web_html.h"

namespace tarn::plot_web {

PlotWebSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    PlotWebSpec s;
    s.title = std::move(title);
    if (opts.x_label) s.x_label = *opts.x_label;
    if (opts.y_label) s.y_label = *opts.y_label;
    if (opts.z_label) s.z_label = *opts.z_label;
    if (args.x) s.x = std::move(*args.x);
    if (args.y) s.y = std::move(*args.y);
    if (args.sizes) {
        s.sizes = std::move(*args.sizes);
    } else if (args.size) {
        s.sizes = std::move(*args.size);
    }
    if (args.labels) s.labels = std::move(*args.labels);
    if (args.categories) {
        s.groups = std::move(*args.categories);
    } else if (opts.color_groups) {
        // Copied, not moved: the options are const here and the caller still needs them to finish
        // the page.
        s.groups = *opts.color_groups;
    }
    // Needs x in place already, since it makes one empty name per x. Without it an empty group
    // list would bring the point count to 0.
    if (s.groups.empty()) s.groups.assign(s.x.size(), std::string());
    s.palette = opts.pal();
    s.min_size = opts.min_size.value_or(6.0);
    s.max_size = opts.max_size.value_or(38.0);
    s.width = opts.width.value_or(1440);
    s.height = opts.height.value_or(580);
    s.variant =
        PlotWebVariant::from_str(opts.variant ? std::string_view(*opts.variant) : PlotWebVariant::default_key());
    s.log_scale = opts.log_scale.value_or(false);
    return s;
}

html::Page build(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        // The arrays and title are moved out of the request, so it cannot be built from a second
        // time.
        const PlotWebSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_plot_web_html(spec), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty request.
        return html::failed("web plot");
    }
}

}  // namespace tarn::plot_web
