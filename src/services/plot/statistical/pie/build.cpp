/*
 * Fills a `PieSpec` from a request and renders it, for three entries that differ only in their
 * fill function. The entries share `build_with` for drawing and failure handling, and the fill
 * functions share `fill_common` for the options they have in common. Data lists are moved out of
 * the arguments, whereas lists in the constant options are copied.
 */
#include "services/plot/statistical/pie/build.h"

#include <algorithm>

#include "services/plot/chart_input/request.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/pie/render_pie_html.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::pie {
namespace {

// Clamped into [0, 0.9]; NaN, which no comparison lets through, gives 0.
double hole_ratio(double requested) {
    // A request of -0.2 gives 0, and 1.5 gives 0.9.
    if (!(requested > 0.0)) return 0.0;
    return std::min(requested, 0.9);
}

using Fill = PieSpec (*)(chart_input::ChartArgs, std::string, const chart_input::ChartOpts&);

// `fill` consumes the arguments and title, so the failure path draws from a fresh `PieSpec` and
// never reads the request again.
html::Page build_with(chart_input::Request& request, Fill fill) {
    try {
        auto& [args, title, opts] = request.records();
        const PieSpec spec = fill(std::move(args), std::move(title), opts);
        return html::finished(render_pie_html(spec), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty
        // request, so the caller still gets an answer, never an exception.
        return html::failed("pie chart", &html::apply, [] { return render_pie_html(PieSpec{}); });
    }
}

// The options every entry reads; the data lists are taken from `args`.
PieSpec fill_common(chart_input::ChartArgs& args, std::string title, const chart_input::ChartOpts& opts) {
    // `args` comes by reference so that a caller can still take further lists from it, as
    // `fill_spec` does with `series`.
    PieSpec s;
    s.title = std::move(title);
    s.sort_order = opts.sort_order.value_or("none");
    s.hover_json = opts.hj();
    if (args.labels) s.labels = std::move(*args.labels);
    if (args.values) s.values = std::move(*args.values);
    s.palette = opts.pal();
    if (opts.pull) s.pull = *opts.pull;
    s.min_label_frac = opts.min_label_frac.value_or(0.04);
    s.width = opts.width.value_or(720);
    s.height = opts.height.value_or(440);
    s.show_pct = opts.show_pct.value_or(true);
    return s;
}

}  // namespace

// Options beyond the common ones are ignored here, even when the request carries them; those
// fields keep the defaults of `PieSpec`.
PieSpec fill_chart_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    return fill_common(args, std::move(title), opts);
}

// Starts from the common fields and adds the variant and what the variants read. An absent list
// leaves the spec's own default in place, while absent centre texts and pattern become empty.
PieSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    PieSpec s = fill_common(args, std::move(title), opts);
    s.variant = PieVariant::from_str(opts.variant ? std::string_view(*opts.variant) : PieVariant::default_key());
    if (args.series) s.series = std::move(*args.series);
    if (opts.subplot_titles) s.subplot_titles = *opts.subplot_titles;
    s.center_text = opts.center_text.value_or("");
    s.center_subtext = opts.center_subtext.value_or("");
    if (opts.secondary_values) s.secondary_values = *opts.secondary_values;
    if (opts.secondary_labels) s.secondary_labels = *opts.secondary_labels;
    s.pattern = opts.pattern.value_or("");
    s.inner_radius_ratio = hole_ratio(opts.inner_radius_ratio.value_or(0.0));
    s.subplot_cols = opts.subplot_cols.value_or(0);
    // A request's false leaves a thread default that is on in force.
    s.gridlines = opts.gridlines.value_or(false) || utils::GLOBAL_GRID;
    s.proportional = opts.proportional.value_or(false);
    s.labeled = opts.labeled.value_or(false);
    return s;
}

// The variant is fixed, whatever the request names. The hole defaults to 0.55, but an explicit
// ratio still wins within the same clamp, so a requested 0 stays 0.
PieSpec fill_donut_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    PieSpec s = fill_common(args, std::move(title), opts);
    s.variant = PieVariant::Donut;
    s.inner_radius_ratio = hole_ratio(opts.inner_radius_ratio.value_or(0.55));
    return s;
}

html::Page build(chart_input::Request& request) { return build_with(request, &fill_spec); }

html::Page build_pie_chart(chart_input::Request& request) { return build_with(request, &fill_chart_spec); }

html::Page build_donut_chart(chart_input::Request& request) { return build_with(request, &fill_donut_spec); }

}  // namespace tarn::pie
