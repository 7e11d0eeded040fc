/*
 * Turns a parsed chart request into a finished hive page. Control runs from build through
 * fill_spec, which gathers lists and options into one HiveSpec, to render_hive_html, which pairs
 * that spec with the flag row of the chosen variant for the single renderer. A failure at any of
 * these steps ends in the failure page.
 */
#include "services/plot/statistical/hive/build.h"

#include <algorithm>
#include <array>

#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/hive/basic.h"

namespace tarn::hive {
namespace {

// Row v holds the flags of variant v.
constexpr std::array<HiveFlags, HiveVariant::COUNT> VARIANT_FLAGS{{
    {},
    {.curved = true},
    {.weighted = true},
    {.minimal = true},
    {.directed = true},
}};

}  // namespace

HiveFlags flags_of(HiveVariant::Code variant) { return VARIANT_FLAGS[variant]; }

HiveSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    HiveSpec s;
    s.title = std::move(title);
    s.hj = opts.hj();
    if (args.axes) s.axes = std::move(*args.axes);
    if (args.labels) s.labels = std::move(*args.labels);
    if (args.categories) s.categories = std::move(*args.categories);
    if (args.values) s.values = std::move(*args.values);
    s.edges_i = opts.edges_i.value_or(std::vector<std::int32_t>{});
    s.edges_j = opts.edges_j.value_or(std::vector<std::int32_t>{});
    // Sized from s.edges_i, so the sources must be stored first: three sources without weights
    // give {1.0, 1.0, 1.0}.
    s.edges_w = opts.edges_w ? *opts.edges_w : std::vector<double>(s.edges_i.size(), 1.0);
    s.pal = opts.pal();
    s.w = opts.width.value_or(620);
    s.h = opts.height.value_or(580);
    // The default 620 by 580 gives 580 / 2 - 48 = 242; a 200 by 200 chart would give 52 and is
    // raised to 60.
    s.outer_r = std::max(static_cast<double>(std::min(s.w, s.h)) * 0.5 - 48.0, 60.0);
    s.inner_r = 40.0;
    return s;
}

std::string render_hive_html(const HiveSpec& spec, HiveVariant::Code variant) {
    return basic::render_impl(spec, flags_of(variant));
}

html::Page build(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        const HiveVariant::Code variant =
            HiveVariant::from_str(opts.variant ? std::string_view(*opts.variant) : std::string_view("basic"));
        // Only args and title are moved from; opts stays whole because html::finished reads it
        // next.
        const HiveSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_hive_html(spec, variant), opts);
    } catch (...) {
        return html::failed("hive plot");
    }
}

}  // namespace tarn::hive
