#include "services/plot/statistical/ridgeline/build.h"

#include <array>

#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/ridgeline/basic.h"
#include "services/plot/statistical/ridgeline/heatmap.h"
#include "services/plot/statistical/ridgeline/lines.h"
#include "services/plot/statistical/ridgeline/mean.h"
#include "services/plot/statistical/ridgeline/quartiles.h"
#include "services/plot/statistical/ridgeline/rug.h"
#include "services/plot/statistical/ridgeline/spaced.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::ridgeline {
namespace {

using Renderer = std::string (*)(const RidgelineSpec&, const Prepared&);

// Row v draws variant v: its renderer, and whether its ridges keep to their
// rows whatever the overlap.
struct VariantRoute {
    RidgelineVariant::Code variant;
    Renderer render;
    bool spaced;
};

constexpr std::array<VariantRoute, RidgelineVariant::COUNT> VARIANT_ROUTES{{
    {RidgelineVariant::Basic, &basic::render, false},
    {RidgelineVariant::Lines, &lines::render, false},
    {RidgelineVariant::Quartiles, &quartiles::render, false},
    {RidgelineVariant::Mean, &mean::render, false},
    {RidgelineVariant::Rug, &rug::render, false},
    {RidgelineVariant::Heatmap, &heatmap::render, false},
    {RidgelineVariant::Spaced, &spaced::render, true},
}};

}  // namespace

RidgelineSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    RidgelineSpec s;
    s.title = std::move(title);
    if (args.values) s.values = std::move(*args.values);
    if (args.categories) {
        s.categories = std::move(*args.categories);
    } else if (args.labels) {
        s.categories = std::move(*args.labels);
    }
    if (opts.priority) s.priority = *opts.priority;
    s.hj = opts.hj();
    s.variant =
        RidgelineVariant::from_str(opts.variant ? std::string_view(*opts.variant) : RidgelineVariant::default_key());
    s.pal = opts.pal();
    s.xl = opts.x_label.value_or("");
    s.yl = opts.y_label.value_or("");
    s.overlap = opts.overlap.value_or(0.5);
    s.bandwidth = opts.bandwidth.value_or(0.0);
    // A request's false leaves a thread default that is on in force.
    s.grid = opts.gridlines.value_or(false) || utils::GLOBAL_GRID;
    s.srt = opts.sort_order.value_or("none");
    s.w = opts.width.value_or(900);
    s.h = opts.height.value_or(520);
    return s;
}

std::string render_ridgeline_html(const RidgelineSpec& spec) {
    const VariantRoute& route = VARIANT_ROUTES[spec.variant];
    const std::optional<Prepared> prepared = common::prepare(spec, route.spaced);
    if (!prepared) return {};
    return route.render(spec, *prepared);
}

html::Page build(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        const RidgelineSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_ridgeline_html(spec), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty
        // request, so the caller still gets an answer, never an exception.
        return html::failed("ridgeline chart");
    }
}

}  // namespace tarn::ridgeline
