/*
 * Turns a parsed chart request into a finished word-cloud page. Control runs one way: the
 * request's records become a `WordCloudSpec`, the renderer writes that spec into a string, and the
 * page finish wraps the string using the same options. The data lists and the title are moved out
 * of the request, while the options are only read, because the finish needs them after the spec is
 * filled.
 */
#include "services/plot/statistical/wordcloud/build.h"

#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/wordcloud/render_wordcloud_html.h"
#include "services/plot/statistical/wordcloud/variant.h"

namespace tarn::wordcloud {
namespace {

template <class T>
std::vector<T> taken(std::optional<std::vector<T>>& list) {
    // The optional stays engaged around a moved-from vector, so a list can be taken only once.
    return list ? std::move(*list) : std::vector<T>{};
}

// Copies where `taken` moves: the options are const here and still in use once the spec is filled.
template <class T>
std::vector<T> copied(const std::optional<std::vector<T>>& list) {
    return list ? *list : std::vector<T>{};
}

// `background` when present and not empty; `bg_color` only when
// `background` is absent.
std::optional<std::string> background_text(const chart_input::ChartOpts& opts) {
    if (opts.background) {
        // With `background` "" and `bg_color` "#000000" the result is none, and `background_of`
        // then gives "#ffffff".
        if (opts.background->empty()) return std::nullopt;
        return *opts.background;
    }
    if (opts.bg_color && !opts.bg_color->empty()) return *opts.bg_color;
    return std::nullopt;
}

}  // namespace

WordCloudSpec fill_spec(chart_input::ChartArgs args, std::string title, const chart_input::ChartOpts& opts) {
    WordCloudSpec s;
    s.palette = opts.pal();
    s.hover = opts.hj();
    s.background = background_text(opts);
    s.title = std::move(title);
    s.variant = WordCloudVariant::from_str(opts.variant ? std::string_view(*opts.variant)
                                                        : WordCloudVariant::default_key());
    s.shape = mask_shape_of(opts.shape ? std::string_view(*opts.shape) : std::string_view("rect"));
    s.sort_order = opts.sort_order.value_or("none");
    s.words = taken(args.words);
    // An empty `frequencies` list still wins over `values`.
    s.frequencies = args.frequencies ? std::move(*args.frequencies) : taken(args.values);
    s.mask = copied(opts.mask);
    s.points_x = copied(opts.points_x);
    s.points_y = copied(opts.points_y);
    s.category_indices = copied(opts.category_indices);
    s.cluster_labels = copied(opts.cluster_labels);
    s.edges_i = copied(opts.edges_i);
    s.edges_j = copied(opts.edges_j);
    s.edges_w = copied(opts.edges_w);
    // Defaults replace absent options only: a given width of 0, or a `min_font` above `max_font`,
    // reaches the renderers unchanged.
    s.min_font = opts.min_font.value_or(12.0);
    s.max_font = opts.max_font.value_or(72.0);
    s.width = opts.width.value_or(900);
    s.height = opts.height.value_or(500);
    s.mask_width = opts.mask_width.value_or(0);
    s.mask_height = opts.mask_height.value_or(0);
    return s;
}

html::Page build(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        // From here on the request's lists and title are spent; `opts` is still whole for the
        // finish below.
        const WordCloudSpec spec = fill_spec(std::move(args), std::move(title), opts);
        std::string page;
        render_wordcloud_html(page, spec);
        return html::finished(std::move(page), opts, &html::apply_bg3d);
    } catch (...) {
        // Out of memory while drawing: the page of an empty request, so the
        // caller still gets an answer, never an exception.
        return html::failed("word cloud", &html::apply_bg3d);
    }
}

}  // namespace tarn::wordcloud
