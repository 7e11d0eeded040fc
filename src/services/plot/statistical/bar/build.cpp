#include "services/plot/statistical/bar/build.h"

#include <array>

#include "services/plot/chart_input/request.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/bar/chart_theme_code.h"
#include "services/plot/statistical/bar/circular_common.h"
#include "services/plot/statistical/bar/common.h"
#include "services/plot/statistical/bar/deluxe.h"
#include "services/plot/statistical/bar/distribution.h"
#include "services/plot/statistical/bar/diverging.h"
#include "services/plot/statistical/bar/grouped.h"
#include "services/plot/statistical/bar/grouped_stacked.h"
#include "services/plot/statistical/bar/hedgehog.h"
#include "services/plot/statistical/bar/marimekko.h"
#include "services/plot/statistical/bar/multicategory.h"
#include "services/plot/statistical/bar/pictogram.h"
#include "services/plot/statistical/bar/population_pyramid.h"
#include "services/plot/statistical/bar/prism.h"
#include "services/plot/statistical/bar/radial_flow.h"
#include "services/plot/statistical/bar/relative.h"
#include "services/plot/statistical/bar/render_bars_html.h"
#include "services/plot/statistical/bar/spiral_common.h"
#include "services/plot/statistical/bar/stacked.h"

namespace tarn::bar {
namespace {

using Renderer = std::string (*)(const BarSpec&);
using html::PostPass;

using HandingRenderer = std::string (*)(BarSpec&);

// The plain bars hand the render input's labels and values over to the page,
// which lets them go as it draws.
std::string render_bars_as_requested(BarSpec& s, char orientation) {
    return render_bars_html(s.title, s.labels, s.values, s.width, s.height, s.hover, orientation, s.color_groups,
                            s.show_values, s.x_label, s.y_label, s.palette, s.color_hex, s.gridlines, s.sort_order,
                            s.legend_position, {&s.labels, &s.values});
}

// Bars in the request's orientation.
std::string render_basic(BarSpec& s) { return render_bars_as_requested(s, s.orientation); }

// Bars always horizontal.
std::string render_horizontal(BarSpec& s) { return render_bars_as_requested(s, 'h'); }

// The deluxe theme keeps the request's orientation, whatever the variant.
std::string render_deluxe(const BarSpec& s) { return deluxe::render(s, s.orientation); }

// Category names with show_values, rings with gridlines.
std::string render_circular(const BarSpec& s) { return circular_common::render(s, s.show_values, s.gridlines, false); }
std::string render_circular_grouped(const BarSpec& s) {
    return circular_common::render(s, s.show_values, s.gridlines, true);
}

// A row draws its variant either from the render input (`render`) or from
// the render input handed over whole (`hands`), never both.
struct VariantRoute {
    BarVariant::Code variant;
    Renderer render;
    PostPass post;
    HandingRenderer hands = nullptr;
};

// ---------------------------------------------------------------------------
// Variant dispatch: row v draws variant v with its renderer, and its page
// goes through the row's post-pass. The variants that draw their horizontal
// form themselves take the post-pass that never turns a page for its
// orientation.
// ---------------------------------------------------------------------------
constexpr std::array<VariantRoute, BarVariant::COUNT> VARIANT_ROUTES{{
    {BarVariant::Basic, nullptr, &html::apply_h, &render_basic},
    {BarVariant::Horizontal, nullptr, &html::apply_h, &render_horizontal},
    {BarVariant::Grouped, &grouped::render, &html::apply_h},
    {BarVariant::Stacked, &stacked::render, &html::apply_h},
    {BarVariant::Relative, &relative::render, &html::apply},
    {BarVariant::GroupedStacked, &grouped_stacked::render, &html::apply},
    {BarVariant::Marimekko, &marimekko::render, &html::apply},
    {BarVariant::Pictogram, &pictogram::render, &html::apply},
    {BarVariant::Multicategory, &multicategory::render, &html::apply},
    {BarVariant::Circular, &render_circular, &html::apply},
    {BarVariant::CircularGrouped, &render_circular_grouped, &html::apply},
    {BarVariant::PopulationPyramid, &population_pyramid::render, &html::apply},
    {BarVariant::Diverging, &diverging::render, &html::apply},
    {BarVariant::Distribution, &distribution::render, &html::apply},
    {BarVariant::Spiral, &spiral_common::render, &html::apply},
    {BarVariant::Hedgehog, &hedgehog::render, &html::apply},
    {BarVariant::RadialFlow, &radial_flow::render, &html::apply},
}};

struct ThemeRoute {
    std::uint8_t theme;
    Renderer render;
};

// Chart themes with a renderer of their own take precedence over every
// variant; the page still gets its variant's post-pass.
constexpr std::array<ThemeRoute, 2> THEME_ROUTES{{
    {THEME_DELUXE, &render_deluxe},
    {THEME_PRISM, &prism::render},
}};

std::string render(BarSpec& bars) {
    for (const ThemeRoute& t : THEME_ROUTES) {
        if (t.theme == bars.theme) return t.render(bars);
    }
    const VariantRoute& route = VARIANT_ROUTES[bars.variant];
    return route.hands != nullptr ? route.hands(bars) : route.render(bars);
}

// The plain bar page read straight from the request, as the two builders
// outside the variant table draw it; they differ in orientation and in the
// height and value labels a request leaves unset.
// The request's labels and values are handed over to the page.
std::string plain_bars(chart_input::ChartArgs& args, const std::string& title, const chart_input::ChartOpts& opts,
                       char orientation, std::int32_t default_height, bool default_show_values) {
    static const std::vector<std::string> NO_TEXTS;
    static const std::vector<double> NO_VALUES;
    return render_bars_html(title, args.labels ? *args.labels : NO_TEXTS, args.values ? *args.values : NO_VALUES,
                            opts.width.value_or(900), opts.height.value_or(default_height), opts.hj(), orientation,
                            opts.color_groups ? *opts.color_groups : NO_TEXTS,
                            opts.show_text.value_or(default_show_values), opts.x_label.value_or(""),
                            opts.y_label.value_or(""), opts.pal(), opts.color_hex.value_or(0), gridlines_of(opts),
                            opts.sort_order.value_or("none"), opts.legend_position.value_or("none"),
                            {args.labels ? &*args.labels : nullptr, args.values ? &*args.values : nullptr});
}

}  // namespace

html::Page build(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        BarSpec spec = fill_spec(std::move(args), std::move(title), opts);
        const VariantRoute& route = VARIANT_ROUTES[spec.variant];
        return html::finished(render(spec), opts, route.post);
    } catch (...) {
        return html::failed("bar chart", &html::apply_h);
    }
}

html::Page build_bar_chart(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        // Already drawn horizontally when asked: only an explicit rotation turns it.
        return html::finished(plain_bars(args, title, opts, opts.is_horiz() ? 'h' : 'v', 480, false), opts,
                              &html::apply_h);
    } catch (...) {
        return html::failed("bar chart", &html::apply_h);
    }
}

html::Page build_hbar(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        return html::finished(plain_bars(args, title, opts, 'h', 500, true), opts);
    } catch (...) {
        return html::failed("bar chart", &html::apply);
    }
}

}  // namespace tarn::bar
