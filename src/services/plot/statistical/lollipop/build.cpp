/*
 * Takes a parsed request to a finished lollipop page. build moves the arguments and title into
 * fill_spec, which settles defaults, down-sampling and the variant; render_lollipop_html then
 * picks the renderer from a table indexed by the variant number. The options are only read, since
 * the page post-pass needs them again after drawing.
 */
#include "services/plot/statistical/lollipop/build.h"

#include <array>

#include "services/plot/decimate/decimator.h"
#include "services/plot/decimate/lttb.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/lollipop/basic.h"
#include "services/plot/statistical/lollipop/circular.h"
#include "services/plot/statistical/lollipop/cleveland.h"
#include "services/plot/statistical/lollipop/custom.h"
#include "services/plot/statistical/lollipop/conditional_color.h"
#include "services/plot/statistical/lollipop/diverging.h"
#include "services/plot/statistical/lollipop/duel.h"
#include "services/plot/statistical/lollipop/office.h"
#include "services/plot/statistical/lollipop/trend.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::lollipop {
namespace {

using Renderer = std::string (*)(const LollipopSpec&);

// Row v draws variant v.
constexpr std::array<Renderer, LollipopVariant::COUNT> VARIANT_ROUTES{{
    &basic::render,
    &cleveland::render,
    &diverging::render,
    &circular::render,
    &office::render,
    &conditional_color::render,
    &trend::render,
    &custom::render,
    &duel::render,
}};

// A named variant wins even when the orientation is horizontal; the orientation only decides
// between Cleveland and Basic when no name was given.
LollipopVariant::Code variant_of(const chart_input::ChartOpts& opts) {
    if (opts.variant) return LollipopVariant::from_str(*opts.variant);
    return opts.is_horiz() ? LollipopVariant::Cleveland : LollipopVariant::Basic;
}

}  // namespace

LollipopSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    LollipopSpec s;
    s.title = std::move(title);
    if (args.labels) s.labels = std::move(*args.labels);
    if (args.values) s.values = std::move(*args.values);
    if (opts.color_groups) s.groups = *opts.color_groups;
    const std::size_t n = s.values.size();
    // A limit of 0 means no limit, and one equal to or above the number of values changes nothing.
    // Thinning runs on the input order, before the renderers sort the marks.
    if (opts.max_points && *opts.max_points != 0 && *opts.max_points < n) {
        std::vector<std::size_t> kept = decimate::lttb_indices(s.values, static_cast<std::size_t>(*opts.max_points));
        std::vector<double> values;
        values.reserve(kept.size());
        for (std::size_t k : kept) values.push_back(s.values[k]);
        s.values = std::move(values);
        // The plan takes over the kept indices, so the values must be gathered first. Labels and
        // groups go through the same plan to stay paired with the values that remain.
        const decimate::Decimator plan = decimate::Decimator::from_kept(std::move(kept), n);
        s.labels = plan.apply(std::move(s.labels));
        s.groups = plan.apply(std::move(s.groups));
    }
    s.variant = variant_of(opts);
    s.hover = opts.hj();
    s.y_label = opts.y_label.value_or("");
    s.sort_order = opts.sort_order.value_or("none");
    s.palette = opts.pal();
    // This colour is used only when the palette is empty.
    s.color = opts.color_hex.value_or(0);
    s.width = opts.width.value_or(900);
    s.height = opts.height.value_or(480);
    s.gridlines = utils::grid_visible(opts.gridlines);
    s.show_values = opts.show_values.value_or(false);
    return s;
}

std::string render_lollipop_html(const LollipopSpec& spec) {
    // A number beyond the table falls back to row 0, the basic renderer, rather than reading past
    // the end.
    return VARIANT_ROUTES[spec.variant < LollipopVariant::COUNT ? spec.variant : 0](spec);
}

html::Page build(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        const LollipopSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_lollipop_html(spec), opts, &html::apply_h);
    } catch (...) {
        // Out of memory while drawing: the page of an empty request, so the
        // caller still gets an answer, never an exception.
        return html::failed("lollipop chart", &html::apply_h);
    }
}

}  // namespace tarn::lollipop
