#include "services/plot/statistical/sankey/build.h"

#include <array>

#include "services/plot/chart_input/request.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/sankey/basic.h"
#include "services/plot/statistical/sankey/beacon.h"
#include "services/plot/statistical/sankey/hourglass.h"
#include "services/plot/statistical/sankey/matrix.h"

namespace tarn::sankey {
namespace {

using Renderer = std::string (*)(const SankeySpec&);

std::string render_columns(const SankeySpec& s) { return basic::render_impl(s, false, false); }
std::string render_minimal(const SankeySpec& s) { return basic::render_impl(s, true, false); }
std::string render_sorted(const SankeySpec& s) { return basic::render_impl(s, false, true); }

// Row v draws variant v: its renderer, bar width and gap (the special
// renderers do not read the last two).
struct VariantRoute {
    SankeyVariant::Code variant;
    Renderer render;
    std::int32_t node_width;
    std::int32_t node_pad;
};

constexpr std::array<VariantRoute, SankeyVariant::COUNT> VARIANT_ROUTES{{
    {SankeyVariant::Basic, &render_columns, 18, 10},
    {SankeyVariant::Gapped, &render_columns, 22, 30},
    {SankeyVariant::Ribbon, &render_columns, 26, 15},
    {SankeyVariant::Minimal, &render_minimal, 18, 10},
    {SankeyVariant::Sorted, &render_sorted, 18, 10},
    {SankeyVariant::Hourglass, &hourglass::render, 18, 10},
    {SankeyVariant::Matrix, &matrix::render, 18, 10},
    {SankeyVariant::Beacon, &beacon::render, 18, 10},
}};

}  // namespace

SankeySpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts,
                     SankeyVariant::Code variant) {
    SankeySpec s;
    s.title = std::move(title);
    s.hover = opts.hj();
    if (args.labels) s.labels = std::move(*args.labels);
    s.sources = opts.edges_i.value_or(std::vector<std::int32_t>{});
    s.targets = opts.edges_j.value_or(std::vector<std::int32_t>{});
    // A given weight list is used as it is, even a short one; only an absent
    // one stands for weight 1 on every edge.
    s.weights = opts.edges_w ? *opts.edges_w : std::vector<double>(s.sources.size(), 1.0);
    s.palette = opts.pal();
    s.width = opts.width.value_or(900);
    s.height = opts.height.value_or(520);
    s.node_width = VARIANT_ROUTES[variant].node_width;
    s.node_pad = VARIANT_ROUTES[variant].node_pad;
    return s;
}

std::string render_sankey_html(const SankeySpec& spec, SankeyVariant::Code variant) {
    return VARIANT_ROUTES[variant].render(spec);
}

html::Page build(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        const SankeyVariant::Code variant =
            SankeyVariant::from_str(opts.variant ? std::string_view(*opts.variant) : SankeyVariant::default_key());
        const SankeySpec spec = fill_spec(std::move(args), std::move(title), opts, variant);
        return html::finished(render_sankey_html(spec, variant), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty
        // request, so the caller still gets an answer, never an exception.
        return html::failed("sankey diagram");
    }
}

}  // namespace tarn::sankey
