#include "services/plot/statistical/scatterternary/build.h"

#include "services/plot/chart_input/request.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/scatterternary/render_scatter_ternary_html.h"

namespace tarn::scatterternary {
namespace {

template <class T>
std::vector<T> take(std::optional<std::vector<T>>& field) {
    return field ? std::move(*field) : std::vector<T>{};
}

// A corner title: the option, or the corner's letter when absent or empty.
std::string corner(const std::optional<std::string>& option, const char* letter) {
    return option && !option->empty() ? *option : std::string(letter);
}

}  // namespace

TernarySpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    TernarySpec s;
    s.title = std::move(title);
    s.hover = opts.hj();
    s.x = take(args.x);
    s.y = take(args.y);
    s.z = take(args.z);
    s.labels = take(args.labels);
    s.color_values = opts.color_values.value_or(std::vector<double>{});
    s.palette = opts.pal();
    s.x_label = corner(opts.x_label, "A");
    s.y_label = corner(opts.y_label, "B");
    s.z_label = corner(opts.z_label, "C");
    s.point_size = opts.point_size.value_or(4.0);
    s.width = opts.width.value_or(700);
    s.height = opts.height.value_or(640);
    s.variant = ScatterTernaryVariant::from_str(opts.variant ? std::string_view(*opts.variant)
                                                             : ScatterTernaryVariant::default_key());
    return s;
}

html::Page build(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        const TernarySpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_scatter_ternary_html(spec), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty
        // request, so the caller still gets an answer, never an exception.
        return html::failed("ternary scatter");
    }
}

}  // namespace tarn::scatterternary
