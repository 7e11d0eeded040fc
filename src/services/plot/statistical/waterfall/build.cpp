/*
 * Takes a parsed request to a finished waterfall page: the records are moved into a spec, the spec
 * is rendered and the result goes through the page post-pass. Options that were not given get
 * their defaults in fill_spec.
 */
#include "services/plot/statistical/waterfall/build.h"

#include <new>

#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/waterfall/render_waterfall_html.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::waterfall {

WaterfallSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    WaterfallSpec s;
    s.title = std::move(title);
    s.hover = opts.hj();
    // Absent lists stay empty, which prepare later reports as nothing to draw.
    if (args.labels) s.labels = std::move(*args.labels);
    if (args.values) s.values = std::move(*args.values);
    s.variant = WaterfallVariant::from_str(opts.variant ? std::string_view(*opts.variant)
                                                        : WaterfallVariant::default_key());
    s.show_text = opts.show_text.value_or(true);
    // A request's false leaves a thread default that is on in force.
    s.gridlines = utils::grid_visible(opts.gridlines);
    s.width = opts.width.value_or(900);
    s.height = opts.height.value_or(480);
    s.sort_order = opts.sort_order.value_or("none");
    return s;
}

html::Page build(chart_input::Request& request) {
    try {
        // The bindings refer to the request's own records, so the moves below empty them and a
        // request can be built only once. The options are not moved, as the post-pass still needs
        // them.
        auto& [args, title, opts] = request.records();
        const WaterfallSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_waterfall_html(spec), opts, &html::apply_h);
    } catch (const std::bad_alloc&) {
        throw;  // a page larger than memory: the caller's MemoryError
    } catch (...) {
        return html::failed("waterfall chart", &html::apply_h);
    }
}

}  // namespace tarn::waterfall
