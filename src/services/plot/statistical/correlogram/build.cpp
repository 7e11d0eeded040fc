#include "services/plot/statistical/correlogram/build.h"

#include <array>

#include "services/plot/chart_input/request.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/correlogram/common.h"

namespace tarn::correlogram {
namespace {

// Row v draws variant v: the shape of its cells, the shape of the lower
// triangle in the "mixed" layout (empty: the same shape), its layout word and
// whether it draws the colour legend.
struct VariantRoute {
    CorrelogramVariant::Code variant;
    std::string_view shape;
    std::string_view shape2;
    std::string_view layout;
    bool legend;
};

constexpr std::array<VariantRoute, CorrelogramVariant::COUNT> VARIANT_ROUTES{{
    {CorrelogramVariant::Circle, "circle", "", "full", false},  // the request's words first
    {CorrelogramVariant::Heatmap, "square", "", "full", false},
    {CorrelogramVariant::Text, "number", "", "full", false},
    {CorrelogramVariant::Ellipse, "ellipse", "", "full", false},
    {CorrelogramVariant::Mixed, "circle", "number", "mixed", false},
    {CorrelogramVariant::PieSquare, "pie", "square", "mixed", false},
    {CorrelogramVariant::CircleLegend, "circle", "", "upper", true},
}};

std::string_view or_default(const std::optional<std::string>& word, std::string_view fallback) {
    return word ? std::string_view(*word) : fallback;
}

}  // namespace

CorrelogramSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    CorrelogramSpec s;
    s.title = std::move(title);
    if (args.labels) s.labels = std::move(*args.labels);
    if (args.matrix) {
        std::size_t total = 0;
        for (const std::vector<double>& row : *args.matrix) total += row.size();
        s.matrix.reserve(total);
        for (const std::vector<double>& row : *args.matrix) s.matrix.insert(s.matrix.end(), row.begin(), row.end());
    }
    s.hj = opts.hj();
    s.w = opts.width.value_or(560);
    s.h = opts.height.value_or(520);
    s.show_values = opts.show_values.value_or(false);
    return s;
}

std::string render_correlogram_html(const CorrelogramSpec& spec, CorrelogramVariant::Code variant,
                                    const chart_input::ChartOpts& opts) {
    const VariantRoute& route = VARIANT_ROUTES[variant];
    if (variant != CorrelogramVariant::Circle)
        return common::render_impl(spec, route.shape, route.shape2, route.layout, route.legend);
    return common::render_impl(spec, or_default(opts.cell_shape, route.shape), or_default(opts.cell_shape2, ""),
                               or_default(opts.layout, route.layout), route.legend);
}

html::Page build(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        const CorrelogramVariant::Code variant = CorrelogramVariant::from_str(
            opts.variant ? std::string_view(*opts.variant) : CorrelogramVariant::default_key());
        const CorrelogramSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_correlogram_html(spec, variant, opts), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty
        // request, so the caller still gets an answer, never an exception.
        return html::failed("correlogram");
    }
}

}  // namespace tarn::correlogram
