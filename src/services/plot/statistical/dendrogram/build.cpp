#include "services/plot/statistical/dendrogram/build.h"

#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/dendrogram/render_dendrogram_html.h"

namespace tarn::dendrogram {

DendrogramSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    DendrogramSpec s;
    s.title = std::move(title);
    s.hj = opts.hj();
    if (args.labels) s.labels = std::move(*args.labels);
    if (args.parents) s.parents = std::move(*args.parents);
    if (args.matrix) s.matrix = std::move(*args.matrix);
    s.pal = opts.pal();
    s.clusters = opts.k ? static_cast<std::size_t>(*opts.k) : 3;
    s.stroke_width = opts.stroke_width.value_or(1.5);
    s.w = opts.width.value_or(820);
    s.h = opts.height.value_or(480);
    s.variant =
        DendrogramVariant::from_str(opts.variant ? std::string_view(*opts.variant) : DendrogramVariant::default_key());
    s.show_values = opts.show_values.value_or(true);
    return s;
}

html::Page build(chart_input::Request& request) {
    try {
        // A request that does not read draws the empty tree and prints nothing.
        auto& [args, title, opts] = request.quiet_records();
        const DendrogramSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_dendrogram_html(spec), opts);
    } catch (...) {
        // Out of memory (the clustering table of tens of thousands of rows) or
        // another failure while drawing: the page of an empty request.
        return html::failed("dendrogram");
    }
}

}  // namespace tarn::dendrogram
