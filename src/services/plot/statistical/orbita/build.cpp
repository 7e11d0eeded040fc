/*
 * Turns one chart request into a finished orbit page: its records are gathered into a spec, drawn,
 * and handed to the post-pass, and an exception on the way is answered with a failure page.
 */
#include "services/plot/statistical/orbita/build.h"

#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/orbita/render_orbita_html.h"

namespace tarn::orbita {

OrbitaSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    OrbitaSpec s;
    s.title = std::move(title);
    if (opts.series_names) s.series_names = *opts.series_names;
    if (args.labels) s.labels = std::move(*args.labels);
    if (args.matrix) {
        // Counted first so that the joined list is allocated once. Rows are joined without
        // padding, so the renderer's index s * m + i matches only when each row has one value per
        // label.
        std::size_t total = 0;
        for (const auto& row : *args.matrix) total += row.size();
        s.values.reserve(total);
        for (const auto& row : *args.matrix) s.values.insert(s.values.end(), row.begin(), row.end());
    }
    s.palette = opts.pal();
    s.variant = OrbitaVariant::from_str(opts.variant ? std::string_view(*opts.variant) : OrbitaVariant::default_key());
    s.hover = opts.hj();
    s.width = opts.width.value_or(580);
    s.height = opts.height.value_or(580);
    return s;
}

html::Page build(chart_input::Request& request) {
    try {
        // The arguments and title are moved on, while opts stays in place because the post-pass
        // still reads it.
        auto& [args, title, opts] = request.records();
        const OrbitaSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_orbita_html(spec), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty request.
        return html::failed("orbit chart");
    }
}

}  // namespace tarn::orbita
