#include "services/plot/statistical/violin/build.h"

#include "services/plot/chart_input/request.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/violin/render_violin_html.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::violin {
namespace {

// The variants that a horizontal orientation draws lying down; the others
// are drawn upright and the finished page is turned.
bool turns_horizontal(ViolinVariant::Code v) {
    return v == ViolinVariant::Basic || v == ViolinVariant::Box || v == ViolinVariant::Quartile ||
           v == ViolinVariant::Mean;
}

}  // namespace

ViolinSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts,
                     std::optional<chart_input::NumberedTexts> numbered_labels) {
    ViolinSpec s;
    s.title = std::move(title);
    if (args.labels) s.labels = std::move(*args.labels);
    if (numbered_labels) s.numbered_labels = std::move(*numbered_labels);
    if (args.values) s.values = std::move(*args.values);
    s.hover_slots = opts.hj();
    s.variant = ViolinVariant::from_str(opts.variant ? std::string_view(*opts.variant) : ViolinVariant::default_key());
    if (turns_horizontal(s.variant) && opts.is_horiz()) s.variant = ViolinVariant::Horizontal;
    s.x_label = opts.x_label.value_or("");
    s.y_label = opts.y_label.value_or("");
    s.sort_order = opts.sort_order.value_or("none");
    s.palette = opts.pal();
    // A request's false leaves a thread default that is on in force.
    s.gridlines = opts.gridlines.value_or(false) || utils::GLOBAL_GRID;
    s.bandwidth = opts.bandwidth.value_or(1.0);
    s.fill_opacity_real = opts.fill_opacity_real.value_or(0.55);
    s.box_stroke_width = opts.box_stroke_width.value_or(1.4);
    s.jitter = opts.jitter.value_or(0.35);
    s.width = opts.width.value_or(900);
    s.height = opts.height.value_or(500);
    return s;
}

html::Page build(chart_input::Request& request) {
    try {
        std::optional<chart_input::NumberedTexts> numbered_labels = request.take_numbered_labels();
        auto& [args, title, opts] = request.records();
        const ViolinSpec spec = fill_spec(std::move(args), std::move(title), opts, std::move(numbered_labels));
        std::string page = render_violin_html(spec);
        if (spec.variant == ViolinVariant::Horizontal) return html::finished(std::move(page), opts, &html::apply_h);
        return html::finished(std::move(page), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty
        // request, so the caller still gets an answer, never an exception.
        return html::failed("violin chart");
    }
}

}  // namespace tarn::violin
