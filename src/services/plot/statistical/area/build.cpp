/*
 * Takes an area chart request to a finished page. The request's lists are moved into a spec,
 * thinned by one shared plan, and drawn in the style that the variant's table row gives; a single
 * long series goes to the canvas page instead where that row allows it. Running out of memory is
 * passed on to the caller, while other exceptions become the failure page.
 */
#include "services/plot/statistical/area/build.h"

#include <array>
#include <new>
#include <numeric>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/canvas_points/canvas_points_page.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/area/render_area_html.h"
#include "services/plot/statistical/common/named_series.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::area {
namespace {

// A single series longer than this is drawn on the canvas page by the
// variants that take it there.
constexpr std::size_t SVG_MOST_VALUES = 3000;

// Row v draws variant v: its style, and whether one long series goes to the
// canvas page.
struct VariantRoute {
    // Names the row for the reader of the table; the lookup goes by position, so rows have to stay
    // in enum order.
    AreaVariant::Code variant;
    AreaStyle style;
    bool canvas;
};

// clang-format off
constexpr std::array<VariantRoute, AreaVariant::COUNT> VARIANT_ROUTES{{
    {AreaVariant::Basic,    {AreaStyle::Overlay, AreaStyle::Straight, false, false, {}},   true},
    {AreaVariant::Stacked,  {AreaStyle::Stacked, AreaStyle::Straight, false, false, {}},   false},
    {AreaVariant::Percent,  {AreaStyle::Percent, AreaStyle::Straight, false, false, {}},   false},
    {AreaVariant::Spline,   {AreaStyle::Overlay, AreaStyle::Smooth,   false, false, {}},   true},
    {AreaVariant::Step,     {AreaStyle::Overlay, AreaStyle::Steps,    false, false, {}},   true},
    {AreaVariant::Gradient, {AreaStyle::Overlay, AreaStyle::Smooth,   true,  false, {}},   false},
    {AreaVariant::Ribbon,   {AreaStyle::Percent, AreaStyle::Straight, false, true,  0.88}, false},
    {AreaVariant::Wave,     {AreaStyle::Signed,  AreaStyle::Smooth,   false, false, 0.7},  false},
}};
// clang-format on

std::vector<std::string> labels_of(chart_input::ChartArgs& args) {
    // The first list present wins, even an empty one; it is moved out, which leaves args without
    // its text. Numeric x values are turned into text only when neither label list is given.
    if (args.x_labels) return std::move(*args.x_labels);
    if (args.labels) return std::move(*args.labels);
    std::vector<std::string> labels;
    if (args.x) {
        labels.reserve(args.x->size());
        for (double x : *args.x) {
            std::string text;
            kit::put_whole_or_fixed2(text, x);
            labels.push_back(std::move(text));
        }
    }
    return labels;
}

// Settles on one source: series, else values, else y, the latter two as a single row. With none of
// them the result has no rows at all.
std::vector<std::vector<double>> series_of(chart_input::ChartArgs& args) {
    if (args.series) return std::move(*args.series);
    std::vector<std::vector<double>> rows;
    if (args.values) {
        rows.push_back(std::move(*args.values));
    } else if (args.y) {
        rows.push_back(std::move(*args.y));
    }
    return rows;
}

// Expects at least one series and draws only the first; the caller checks that there is exactly
// one.
std::string render_canvas(const AreaSpec& spec) {
    canvas_points::CanvasPointsOpts o;
    o.title = spec.title;
    o.x_label = spec.x_label;
    o.y_label = spec.y_label;
    o.width = spec.width;
    o.height = spec.height;
    o.mode = 1;
    o.color = common::palette_color(spec.palette, 0);
    o.gridlines = spec.gridlines;
    const std::vector<double>& ys = spec.series.front().values;
    // The canvas plots against positions 0, 1, 2 and so on, not against the spec's labels, even
    // when those came from numeric x values.
    std::vector<double> xs(ys.size());
    std::iota(xs.begin(), xs.end(), 0.0);
    return canvas_points::render_canvas_points_html_id(o, xs, ys).page;
}

}  // namespace

AreaSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    AreaSpec s;
    s.title = std::move(title);
    s.hover = opts.hj();
    s.labels = labels_of(args);
    s.series = common::named_series(series_of(args), opts.series_names);
    // The plan is made once, from the full series, before anything is thinned. Applying the same
    // plan to labels and series is what keeps label i with value i; separate plans could pick
    // different positions.
    const decimate::Decimator plan = decimate::Decimator::for_series(opts.max_points, s.series);
    s.labels = plan.apply(std::move(s.labels));
    s.series = plan.apply_each(std::move(s.series));
    s.palette = opts.pal();
    s.x_label = opts.x_label.value_or("");
    s.y_label = opts.y_label.value_or("");
    s.sort_order = opts.sort_order.value_or("none");
    s.width = opts.width.value_or(1100);
    s.height = opts.height.value_or(480);
    // A request's false leaves a thread default that is on in force.
    s.gridlines = utils::grid_visible(opts.gridlines);
    return s;
}

AreaVariant::Code variant_of(const chart_input::ChartOpts& opts) {
    // A given variant word overrides the stacked option, which counts only when no variant is
    // named.
    if (opts.variant) return AreaVariant::from_str(*opts.variant);
    return opts.stacked.value_or(false) ? AreaVariant::Stacked : AreaVariant::Basic;
}

std::string render_area_html(const AreaSpec& spec, AreaVariant::Code variant) {
    const VariantRoute& route = VARIANT_ROUTES[variant];
    // The length is the one left after thinning in fill_spec: 3000 values still go to the SVG
    // renderer, 3001 to the canvas. The size test comes before front(), which must not be called
    // on an empty list.
    if (route.canvas && spec.series.size() == 1 && spec.series.front().values.size() > SVG_MOST_VALUES) {
        return render_canvas(spec);
    }
    return render_with_style(spec, route.style);
}

html::Page build(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        const AreaVariant::Code variant = variant_of(opts);
        // args and title are moved from here on; opts stays whole for the post-pass.
        const AreaSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_area_html(spec, variant), opts);
    } catch (const std::bad_alloc&) {
        throw;  // a page larger than memory: the caller's MemoryError
    } catch (...) {
        // Reached by whatever else the block throws; the memory handler has to stand first, as a
        // catch-all is only allowed last.
        return html::failed("area chart");
    }
}

}  // namespace tarn::area
