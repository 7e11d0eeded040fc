#include "services/plot/statistical/boxplot/build.h"

#include <array>

#include "services/plot/chart_input/request.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/boxplot/basic.h"
#include "services/plot/statistical/boxplot/grouped.h"
#include "services/plot/statistical/boxplot/horizontal.h"
#include "services/plot/statistical/boxplot/letter_value.h"
#include "services/plot/statistical/boxplot/swarm.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::boxplot {
namespace {

using Renderer = std::string (*)(const BoxplotSpec&);

std::string render_basic(const BoxplotSpec& s) { return basic::render_with(s, s.notch, s.show_points, false); }
std::string render_notched(const BoxplotSpec& s) { return basic::render_with(s, true, s.show_points, false); }
std::string render_points(const BoxplotSpec& s) { return basic::render_with(s, s.notch, true, false); }
std::string render_outliers(const BoxplotSpec& s) { return basic::render_with(s, s.notch, false, true); }
std::string render_grouped(const BoxplotSpec& s) { return grouped::render(s); }

// ---------------------------------------------------------------------------
// Variant dispatch: row v draws variant v. The horizontal variant is drawn
// lying down already, so only an explicit rotation turns its page; every
// other page is also turned by a horizontal orientation.
// ---------------------------------------------------------------------------
struct VariantRoute {
    BoxplotVariant::Code variant;
    Renderer render;
};

constexpr std::array<VariantRoute, BoxplotVariant::COUNT> VARIANT_ROUTES{{
    {BoxplotVariant::Basic, &render_basic},
    {BoxplotVariant::Horizontal, &horizontal::render},
    {BoxplotVariant::Notched, &render_notched},
    {BoxplotVariant::Grouped, &render_grouped},
    {BoxplotVariant::Points, &render_points},
    {BoxplotVariant::Outliers, &render_outliers},
    {BoxplotVariant::Strip, &swarm::render_strip},
    {BoxplotVariant::Swarm, &swarm::render_swarm},
    {BoxplotVariant::Violin, &swarm::render_violin},
    {BoxplotVariant::LetterValue, &letter_value::render},
}};

template <class T>
T take_or(std::optional<T>& field, T fallback) {
    return field ? std::move(*field) : std::move(fallback);
}

}  // namespace

BoxplotSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts,
                      std::optional<chart_input::NumberedTexts> numbered_labels) {
    BoxplotSpec s;
    s.title = std::move(title);
    s.series_names = opts.series_names.value_or(std::vector<std::string>{});
    s.hover_slots = opts.hj();
    s.variant =
        BoxplotVariant::from_str(opts.variant ? std::string_view(*opts.variant) : BoxplotVariant::default_key());
    if (s.variant == BoxplotVariant::Basic && opts.is_horiz()) s.variant = BoxplotVariant::Horizontal;

    s.labels = take_or(args.labels, {});
    s.values = take_or(args.values, {});
    s.series = take_or(args.series, {});
    if (numbered_labels) {
        // Grouped boxes name their categories by position, and flattened
        // series take their labels so: both read the labels as plain texts.
        if (s.variant == BoxplotVariant::Grouped || s.values.empty()) s.labels = numbered_labels->texts();
        else s.numbered_labels = std::move(*numbered_labels);
    }
    if (s.values.empty() && !s.series.empty() && s.variant != BoxplotVariant::Grouped) {
        // One category per series: series i under label i, or the empty label.
        std::size_t total = 0;
        for (const std::vector<double>& one : s.series) total += one.size();
        std::vector<std::string> labels;
        std::vector<double> values;
        labels.reserve(total);
        values.reserve(total);
        for (std::size_t i = 0; i < s.series.size(); ++i) {
            const std::string label = i < s.labels.size() ? s.labels[i] : std::string();
            for (double v : s.series[i]) {
                values.push_back(v);
                labels.push_back(label);
            }
        }
        s.labels = std::move(labels);
        s.values = std::move(values);
    }

    s.x_label = opts.x_label.value_or("");
    s.y_label = opts.y_label.value_or("");
    s.sort_order = opts.sort_order.value_or("none");
    s.palette = opts.pal();
    // A request's false leaves a thread default that is on in force.
    s.gridlines = opts.gridlines.value_or(false) || utils::GLOBAL_GRID;
    s.notch = opts.notch.value_or(false);
    s.show_points = opts.show_points.value_or(false);
    s.show_text = opts.show_text.value_or(false);
    s.jitter = opts.jitter.value_or(0.35);
    s.boxen_depth = opts.boxen_depth.value_or(4);
    s.fill_opacity_real = opts.fill_opacity_real.value_or(0.28);
    s.box_stroke_width = opts.box_stroke_width.value_or(1.6);
    s.width = opts.width.value_or(900);
    s.height = opts.height.value_or(500);
    return s;
}

void render_boxplot_html(std::string& out, const BoxplotSpec& spec) { out = VARIANT_ROUTES[spec.variant].render(spec); }

html::Page build(chart_input::Request& request) {
    try {
        std::optional<chart_input::NumberedTexts> numbered_labels = request.take_numbered_labels();
        auto& [args, title, opts] = request.records();
        const BoxplotSpec spec = fill_spec(std::move(args), std::move(title), opts, std::move(numbered_labels));
        std::string page;
        render_boxplot_html(page, spec);
        if (spec.variant == BoxplotVariant::Horizontal) return html::finished(std::move(page), opts, &html::apply_h);
        return html::finished(std::move(page), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty
        // request, so the caller still gets an answer, never an exception.
        return html::failed("box plot");
    }
}

}  // namespace tarn::boxplot
