/*
 * Turns a parsed request into a finished funnel page. The labels, values, series and title are
 * moved out of the request into a FunnelSpec, defaults fill in the options left out, and the
 * rendered text then goes through html::finished. The options are only read, since that last step
 * needs them again.
 */
#include "services/plot/statistical/funnel/build.h"

#include "kit/numfmt.h"
#include "services/plot/chart_input/request.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/funnel/render_funnel_html.h"

namespace tarn::funnel {

// Takes args and title by value so their vectors and text can be moved rather than copied; an
// input that is absent leaves the spec's own initial value in place.
FunnelSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    FunnelSpec s;
    s.title = std::move(title);
    if (args.labels) s.labels = std::move(*args.labels);
    if (args.values) s.values = std::move(*args.values);
    if (args.category_series) s.category_series = std::move(*args.category_series);
    if (args.series) {
        s.series.reserve(args.series->size());
        for (std::size_t i = 0; i < args.series->size(); ++i) {
            NamedSeries named;
            // Names may be fewer than the series: with two names and three series the third is
            // called "S3", counted from one.
            if (opts.series_names && i < opts.series_names->size()) {
                named.name = (*opts.series_names)[i];
            } else {
                named.name = "S";
                kit::put_uint(named.name, i + 1);
            }
            named.values = std::move((*args.series)[i]);
            s.series.push_back(std::move(named));
        }
    }
    s.text_info = opts.text_info.value_or("value+percent_initial");
    s.hover_json = opts.hj();
    // A given variant and the default key take the same route through from_str, so both are
    // resolved in one place.
    s.variant = FunnelVariant::from_str(opts.variant ? std::string_view(*opts.variant) : FunnelVariant::default_key());
    s.palette = opts.pal();
    s.show_text = opts.show_text.value_or(true);
    s.width = opts.width.value_or(800);
    s.height = opts.height.value_or(480);
    s.sort_order = opts.sort_order.value_or("none");
    return s;
}

// The request is used up by the call, as its args and title are moved from. Filling the spec stays
// inside the try because it allocates too.
html::Page build(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        const FunnelSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_funnel_html(spec), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty
        // request, so the caller still gets an answer, never an exception.
        return html::failed("funnel chart");
    }
}

}  // namespace tarn::funnel
