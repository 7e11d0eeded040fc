#include "services/plot/statistical/dendrogram/build.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/dendrogram/render_dendrogram_html.h"

namespace tarn::dendrogram {
namespace {

// A side of the picture: none, zero or below zero draws the default; a side
// too small for the tree's names and the title is raised to `least`.
std::int32_t side(const std::optional<std::int32_t>& asked, std::int32_t fallback, std::int32_t least) {
    if (!asked || *asked <= 0) return fallback;
    return std::max(*asked, least);
}

}  // namespace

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
    s.w = side(opts.width, 820, 240);
    s.h = side(opts.height, 480, 200);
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
