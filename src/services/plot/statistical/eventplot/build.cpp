/*
 * Turns a chart request into a finished event plot page: fill_spec gathers arguments and options
 * into one spec with defaults, the renderer draws it, and html::finished completes the text with
 * the same options. An exception on that path becomes a failed page.
 */
#include "services/plot/statistical/eventplot/build.h"

#include <utility>

#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/eventplot/render_eventplot_html.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::eventplot {

EventplotSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    EventplotSpec s;
    s.title = std::move(title);
    // An absent list stays empty in the spec, so prepare finds no events and the rendered text is
    // empty.
    if (args.x) s.x = std::move(*args.x);
    if (args.categories) s.categories = std::move(*args.categories);
    s.hover = opts.hj();
    s.variant =
        EventplotVariant::from_str(opts.variant ? std::string_view(*opts.variant) : EventplotVariant::default_key());
    s.palette = opts.pal();
    s.x_label = opts.x_label.value_or("");
    s.y_label = opts.y_label.value_or("");
    s.gridlines = utils::grid_visible(opts.gridlines);
    s.width = opts.width.value_or(900);
    s.height = opts.height.value_or(500);
    return s;
}

html::Page build(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        // args and title are moved from here and must not be read afterwards; opts is only lent,
        // as html::finished still needs it.
        const EventplotSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_eventplot_html(spec), opts);
    } catch (...) {
        // Out of memory while drawing: the page of an empty request, so the
        // caller still gets an answer, never an exception.
        return html::failed("event plot");
    }
}

}  // namespace tarn::eventplot
