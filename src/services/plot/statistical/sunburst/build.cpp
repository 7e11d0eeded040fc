/*
 * Turns a request into a finished sunburst page: its records are moved into a SunburstSpec, drawn
 * into a string and completed with the request's options.
 */
#include "services/plot/statistical/sunburst/build.h"

#include "services/plot/chart_input/request.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/sunburst/render_sunburst_html.h"

namespace tarn::sunburst {

namespace {

template <class T>
T take_or(std::optional<T>& field, T fallback) {
    // Moving out leaves the optional engaged but its value spent, so each field can be taken only
    // once.
    return field ? std::move(*field) : std::move(fallback);
}

}  // namespace

SunburstSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    SunburstSpec s;
    s.title = std::move(title);
    s.hover = opts.hj();
    s.variant =
        SunburstVariant::from_str(opts.variant ? std::string_view(*opts.variant) : SunburstVariant::default_key());
    s.palette = opts.pal();
    s.labels = take_or(args.labels, {});
    s.parents = take_or(args.parents, {});
    s.values = take_or(args.values, {});
    // The default applies only to a missing size; a given 0 is passed on as it is.
    s.width = opts.width.value_or(700);
    s.height = opts.height.value_or(700);
    return s;
}

html::Page build(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        // The arguments and title are used up here, while opts is only read because finishing the
        // page needs it again.
        const SunburstSpec spec = fill_spec(std::move(args), std::move(title), opts);
        std::string page;
        render_sunburst_html(page, spec);
        return html::finished(std::move(page), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty
        // request, so the caller still gets an answer, never an exception.
        return html::failed("sunburst");
    }
}

}  // namespace tarn::sunburst
