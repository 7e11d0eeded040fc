#include "services/plot/statistical/kde/build.h"

#include <array>
#include <string_view>

#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/common/first_appearance.h"
#include "services/plot/statistical/kde/basic.h"
#include "services/plot/statistical/kde/contour.h"
#include "services/plot/statistical/kde/cumulative.h"
#include "services/plot/statistical/kde/fill.h"
#include "services/plot/statistical/kde/histogram.h"
#include "services/plot/statistical/kde/levels.h"
#include "services/plot/statistical/kde/normalized.h"
#include "services/plot/statistical/kde/outline.h"
#include "services/plot/statistical/kde/rug.h"
#include "services/plot/statistical/kde/stack.h"
#include "services/plot/statistical/kde/stepped.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::kde {
namespace {

using Renderer = std::string (*)(const KdeSpec&);

// Row v draws variant v: its renderer, and whether the y axis is titled
// "Density" when the request gives no title of its own.
struct VariantRoute {
    KdeVariant::Code variant;
    Renderer render;
    bool density_axis;
};

constexpr std::array<VariantRoute, KdeVariant::COUNT> VARIANT_ROUTES{{
    {KdeVariant::Basic, &basic::render, true},
    {KdeVariant::Outline, &outline::render, true},
    {KdeVariant::Stepped, &stepped::render, true},
    {KdeVariant::Rug, &rug::render, true},
    {KdeVariant::Histogram, &histogram::render, true},
    {KdeVariant::Normalized, &normalized::render, true},
    {KdeVariant::Cumulative, &cumulative::render, true},
    {KdeVariant::Contour, &contour::render, false},
    {KdeVariant::Levels, &levels::render, false},
    {KdeVariant::Stack, &stack::render, false},
    {KdeVariant::Fill, &fill::render, false},
}};

// The series of the data values, with y grouped alike (see fill_spec).
void group_series(KdeSpec& s, std::vector<double> data, std::vector<std::string>* categories) {
    if (categories == nullptr) {
        s.series.push_back({"Series", std::move(data)});
        return;
    }
    const std::size_t n = std::min(categories->size(), data.size());
    const bool pair_y = s.y.size() == data.size();
    common::FirstAppearance index;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view name = (*categories)[i];
        const auto [k, fresh] = index.number_of(name);
        if (fresh) {
            s.series.push_back({std::string(name), {}});
            if (pair_y) s.y_series.emplace_back();
        }
        s.series[k].values.push_back(data[i]);
        if (pair_y) s.y_series[k].push_back(s.y[i]);
    }
}

}  // namespace

KdeSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    KdeSpec s;
    s.title = std::move(title);
    s.variant = KdeVariant::from_str(opts.variant ? std::string_view(*opts.variant) : KdeVariant::default_key());
    s.x_label = opts.x_label.value_or("");
    if (opts.y_label) {
        s.y_label = *opts.y_label;
    } else if (VARIANT_ROUTES[s.variant].density_axis) {
        s.y_label = "Density";
    }
    s.sort_order = opts.sort_order.value_or("none");
    s.hover = opts.hj();
    if (args.y) s.y = std::move(*args.y);
    // A present x wins over values, even an empty one.
    std::vector<double> data = args.x        ? std::move(*args.x)
                               : args.values ? std::move(*args.values)
                                             : std::vector<double>{};
    group_series(s, std::move(data), args.categories ? &*args.categories : nullptr);
    s.palette = opts.pal();
    s.bandwidth = opts.bandwidth.value_or(0.0);
    s.bins = static_cast<std::int64_t>(opts.bins.value_or(0));
    s.width = opts.width.value_or(900);
    s.height = opts.height.value_or(420);
    // A percentage kept to its low 8 bits: 300 gives 44.
    s.fill_opacity = opts.fill_opacity ? static_cast<std::uint8_t>(static_cast<std::uint32_t>(*opts.fill_opacity))
                                       : std::uint8_t{50};
    // A request's false leaves a thread default that is on in force.
    s.gridlines = opts.gridlines.value_or(false) || utils::GLOBAL_GRID;
    s.filled = opts.filled.value_or(true);
    return s;
}

std::string render_kde_html(const KdeSpec& spec) { return VARIANT_ROUTES[spec.variant].render(spec); }

html::Page build(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        const KdeSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_kde_html(spec), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty
        // request, so the caller still gets an answer, never an exception.
        return html::failed("density chart");
    }
}

}  // namespace tarn::kde
