/*
 * Turns a parsed request into a finished stackplot page: `build` hands the request's records to
 * `fill_spec`, renders the resulting spec and passes the text on with the options. `fill_spec`
 * settles the defaults and thins labels and series by one shared plan. Exceptions other than a
 * failed allocation become the family's failure result.
 */
#include "services/plot/statistical/stackplot/build.h"

#include <new>
#include <string>
#include <vector>

#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/common/named_series.h"
#include "services/plot/statistical/stackplot/render_stackplot_html.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::stackplot {
namespace {

// Without names series k is "Series k+1".
std::string numbered(std::size_t k) { return "Series " + std::to_string(k + 1); }

}  // namespace

StackplotSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    StackplotSpec s;
    s.title = std::move(title);
    // `x_labels` wins even when it is present but empty; `labels` is then not consulted.
    if (args.x_labels) {
        s.labels = std::move(*args.x_labels);
    } else if (args.labels) {
        s.labels = std::move(*args.labels);
    }
    s.series = tarn::common::named_series(args.series ? std::move(*args.series) : std::vector<std::vector<double>>{},
                                          opts.series_names, &numbered);
    // Planned from the full series before either list is replaced; using one plan for both keeps
    // label j with value j.
    const decimate::Decimator plan = decimate::Decimator::for_series(opts.max_points, s.series);
    s.labels = plan.apply(std::move(s.labels));
    s.series = plan.apply_each(std::move(s.series));
    s.hover = opts.hj();
    s.palette = opts.pal();
    s.x_label = opts.x_label.value_or("");
    s.y_label = opts.y_label.value_or("");
    s.width = opts.width.value_or(1100);
    s.height = opts.height.value_or(480);
    s.variant =
        StackplotVariant::from_str(opts.variant ? std::string_view(*opts.variant) : StackplotVariant::default_key());
    // A request's false leaves a thread default that is on in force.
    s.gridlines = utils::grid_visible(opts.gridlines);
    return s;
}

html::Page build(chart_input::Request& request) {
    try {
        // `args` and `title` are moved out of the request here, while `opts` stays in place
        // because `finished` still reads it.
        auto& [args, title, opts] = request.records();
        const StackplotSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_stackplot_html(spec), opts);
    } catch (const std::bad_alloc&) {
        throw;  // a page larger than memory: the caller's MemoryError
    } catch (...) {
        return html::failed("stackplot");
    }
}

}  // namespace tarn::stackplot
