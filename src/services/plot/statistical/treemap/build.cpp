/*
 * Turns a parsed request into a finished treemap page: the request's records are moved into a
 * `TreemapSpec`, the spec is rendered to text, and the text goes through the page post-pass. An
 * exception on the way is turned into the failure page.
 */
#include "services/plot/statistical/treemap/build.h"

#include "services/plot/chart_input/request.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/treemap/render_treemap_html.h"

namespace tarn::treemap {

namespace {

// Moves the value out but leaves the optional engaged, so a field can be taken just once. A
// fallback of `{}` gets its type from the field.
template <class T>
T take_or(std::optional<T>& field, T fallback) {
    return field ? std::move(*field) : std::move(fallback);
}

}  // namespace

TreemapSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    TreemapSpec s;
    s.title = std::move(title);
    s.labels = take_or(args.labels, {});
    s.parents = take_or(args.parents, {});
    s.values = take_or(args.values, {});
    s.categories = take_or(args.categories, {});
    s.categories2 = take_or(args.categories2, {});
    s.comparisons = opts.comparisons.value_or(std::vector<double>{});
    s.hover_slots = opts.hj();
    s.variant =
        TreemapVariant::from_str(opts.variant ? std::string_view(*opts.variant) : TreemapVariant::default_key());
    s.palette = opts.pal();
    s.sort_order = opts.sort_order.value_or("none");
    s.width = opts.width.value_or(1100);
    s.height = opts.height.value_or(520);
    s.show_text = opts.show_text.value_or(false);
    return s;
}

html::Page build(chart_input::Request& request) {
    try {
        // Binds by reference, so the moves below empty the request's own arguments and title;
        // `opts` is not moved because the post-pass still reads it.
        auto& [args, title, opts] = request.records();
        const TreemapSpec spec = fill_spec(std::move(args), std::move(title), opts);
        std::string page;
        render_treemap_html(page, spec);
        return html::finished(std::move(page), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty
        // request, so the caller still gets an answer, never an exception.
        return html::failed("treemap");
    }
}

}  // namespace tarn::treemap
