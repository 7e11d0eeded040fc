/*
 * Turns a parsed request into the circos page: build takes the request's records, fill_spec moves
 * them into a CircosSpec, and the rendered text goes through the page finishing step.
 */
#include "services/plot/statistical/circos/build.h"

#include <algorithm>

#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/circos/basic.h"

namespace tarn::circos {

CircosSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    CircosSpec s;
    s.title = std::move(title);
    s.hj = opts.hj();
    if (args.labels) s.labels = std::move(*args.labels);
    if (args.categories) s.categories = std::move(*args.categories);
    if (args.axes) s.axes = std::move(*args.axes);
    if (args.matrix) s.matrix = std::move(*args.matrix);
    if (args.series) {
        std::vector<std::vector<double>>& series = *args.series;
        // Stopping at the shorter list keeps both indexes in range: three series with two names
        // give two pairs, and the third series is dropped.
        const std::size_t pairs =
            opts.series_names ? std::min(opts.series_names->size(), series.size()) : series.size();
        s.bar_series.reserve(pairs);
        for (std::size_t k = 0; k < pairs; ++k) {
            s.bar_series.emplace_back(opts.series_names ? (*opts.series_names)[k] : std::string(),
                                      std::move(series[k]));
        }
    }
    s.edges_i = opts.edges_i.value_or(std::vector<std::int32_t>{});
    s.edges_j = opts.edges_j.value_or(std::vector<std::int32_t>{});
    s.pal = opts.pal();
    s.w = opts.width.value_or(960);
    s.h = opts.height.value_or(960);
    return s;
}

std::string render_circos_html(const CircosSpec& spec) { return basic::render(spec); }

html::Page build(chart_input::Request& request) {
    try {
        // The names refer to the request's own records, so the moves below empty its args and
        // title, while opts stays whole for html::finished.
        auto& [args, title, opts] = request.records();
        const CircosSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_circos_html(spec), opts);
    } catch (...) {
        // Anything thrown while filling, rendering or finishing ends here as a failure page.
        return html::failed("circos diagram");
    }
}

}  // namespace tarn::circos
