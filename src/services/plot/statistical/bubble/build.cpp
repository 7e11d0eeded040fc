#include "services/plot/statistical/bubble/build.h"

#include <optional>
#include <string_view>

#include "services/plot/decimate/decimator.h"
#include "services/plot/decimate/lttb.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/bubble/render_bubble_html.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::bubble {
namespace {

template <class T>
std::vector<T> take(std::optional<std::vector<T>>& field) {
    return field ? std::move(*field) : std::vector<T>{};
}

std::vector<double> picked(const std::vector<double>& list, const std::vector<std::size_t>& kept) {
    std::vector<double> out;
    out.reserve(kept.size());
    for (std::size_t i : kept) out.push_back(list[i]);
    return out;
}

// Keeps the points LTTB picks from `y` alone. The number lists are picked
// when they are at least as long as `y` was, the text lists likewise through
// the plan; shorter lists, the x and y categories and the tooltip records
// stay as they are.
void down_sample(BubbleSpec& s, std::optional<std::uint64_t> max_points) {
    const std::size_t n = s.y.size();
    if (!max_points || *max_points == 0 || *max_points >= n) return;
    const decimate::Decimator plan =
        decimate::Decimator::from_kept(decimate::lttb_indices(s.y, static_cast<std::size_t>(*max_points)), n);
    const std::vector<std::size_t>& kept = *plan.kept;
    for (std::vector<double>* list : {&s.x, &s.sizes, &s.color_values}) {
        if (list->size() >= n) *list = picked(*list, kept);
    }
    s.y = picked(s.y, kept);
    s.categories = plan.apply(std::move(s.categories));
    s.labels = plan.apply(std::move(s.labels));
}

}  // namespace

BubbleSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    BubbleSpec s;
    s.title = std::move(title);
    s.variant = BubbleVariant::from_str(opts.variant ? std::string_view(*opts.variant) : BubbleVariant::default_key());
    s.x = take(args.x);
    s.y = take(args.y);
    s.sizes = args.sizes ? std::move(*args.sizes) : take(args.size);
    s.categories =
        args.categories ? std::move(*args.categories) : opts.color_groups.value_or(std::vector<std::string>{});
    s.labels = take(args.labels);
    s.x_categories = take(args.x_categories);
    s.y_categories = take(args.y_categories);
    s.color_values = opts.color_values.value_or(std::vector<double>{});
    s.palette = opts.pal();
    s.hover = opts.hj();
    s.x_label = opts.x_label.value_or("");
    s.y_label = opts.y_label.value_or("");
    s.sort_order = opts.sort_order.value_or("none");
    s.colorscale = opts.colorscale.value_or("");
    down_sample(s, opts.max_points);
    // A request's false leaves a thread default that is on in force.
    s.gridlines = opts.gridlines.value_or(false) || utils::GLOBAL_GRID;
    s.width = opts.width.value_or(900);
    s.height = opts.height.value_or(500);
    s.color_hex = opts.color_hex.value_or(0);
    s.color_low = opts.color_low.value_or(0x636efa);
    s.color_high = opts.color_high.value_or(0xf43f5e);
    s.min_size = opts.min_size.value_or(4.0);
    s.max_size = opts.max_size.value_or(40.0);
    s.stroke_width = opts.stroke_width.value_or(1.5);
    s.theme = theme::ChartTheme::from_str(opts.theme ? std::string_view(*opts.theme) : "none");
    return s;
}

html::Page build(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        const BubbleSpec spec = fill_spec(std::move(args), std::move(title), opts);
        return html::finished(render_bubble_html(spec), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty
        // request, so the caller still gets an answer, never an exception.
        return html::failed("bubble chart");
    }
}

}  // namespace tarn::bubble
