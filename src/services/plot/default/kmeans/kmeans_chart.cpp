/*
 * Clusters the points of a request with k-means and turns the result into a finished HTML page.
 * The builder gathers the request's fields and defaults into a spec, and the renderer interleaves
 * the coordinates, picks an algorithm by point count and hands labels, centres and caption to the
 * shared cluster page. The spec and the page input hold views, so the vectors and strings behind
 * them must live until rendering returns. Page-wide options and colour bindings are applied to the
 * finished text afterwards.
 */
#include "services/plot/default/kmeans/kmeans_chart.h"

#include <algorithm>

#include "kit/numfmt.h"
#include "services/plot/canvas_points/cluster_page.h"
#include "services/plot/chart_input/request.h"
#include "services/plot/config/color_bindings.h"
#include "services/plot/default/kmeans/kmeans.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::kmeans {

namespace {

// Up to this many points one driver run clusters them; above, mini-batch k-means.
constexpr std::size_t DRIVER_MOST_POINTS = 100'000;
// A named vector, not a temporary: the spec's spans still point at it when the renderer runs.
const std::vector<double> NO_VALUES;

}  // namespace

std::string render_kmeans_html(const KmeansSpec& spec) {
    const std::size_t n = std::min(spec.x.size(), spec.y.size());
    if (n == 0 || spec.k == 0) return {};
    // Row-major pairs, the layout both algorithms are called with (d = 2): x of 1, 2 and y of 5, 6
    // become 1, 5, 2, 6.
    std::vector<double> data(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        data[2 * i] = spec.x[i];
        data[2 * i + 1] = spec.y[i];
    }
    // Only the first branch uses `tol`; the mini-batch branch takes `batch` instead and has no
    // early stop.
    const KMeansResult r = n <= DRIVER_MOST_POINTS
                               ? kmeans_core_flat_ninit(data, n, 2, spec.k, spec.max_iter, 1, spec.tol)
                               : minibatch_kmeans_core_flat(data, n, 2, spec.k, spec.max_iter, spec.batch);
    // Counted from the centres returned rather than from `k`, which may be larger than the number
    // of points.
    const std::size_t groups = r.centres.size() / 2;

    canvas_points::ClusterPageInput in;
    in.kind = canvas_points::ClusterPageKind::KMeans;
    in.title = spec.title;
    in.x_label = spec.x_label;
    in.y_label = spec.y_label;
    in.x = spec.x;
    in.y = spec.y;
    in.n = n;
    // Going through unsigned makes one `min` cover both ends: with 3 groups, a label of -1 becomes
    // 4294967295 and then 2, so no label points past the names.
    std::vector<std::int32_t> labels(n);
    for (std::size_t i = 0; i < n; ++i)
        labels[i] = static_cast<std::int32_t>(
            std::min<std::uint32_t>(static_cast<std::uint32_t>(r.labels[i]), static_cast<std::uint32_t>(groups - 1)));
    in.groups = labels;
    in.palette = spec.palette;
    in.names.reserve(groups);
    for (std::size_t g = 0; g < groups; ++g) {
        in.names.emplace_back("Cluster ");
        kit::put_uint(in.names.back(), g + 1);
    }
    in.centres = r.centres;
    std::string caption = "inertia: ";
    kit::put_fixed0(caption, r.inertia);
    in.caption = caption;
    in.width = spec.width;
    in.height = spec.height;
    in.gridlines = spec.gridlines;
    return canvas_points::render_cluster_page(in);
}

html::Page build_kmeans_chart(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        // Kept in a local because `spec.palette` only views it.
        const std::vector<std::uint32_t> palette = opts.pal();
        KmeansSpec spec;
        spec.title = title;
        spec.x_label = opts.x_label ? std::string_view(*opts.x_label) : std::string_view();
        spec.y_label = opts.y_label ? std::string_view(*opts.y_label) : std::string_view();
        spec.x = args.x ? *args.x : NO_VALUES;
        spec.y = args.y ? *args.y : NO_VALUES;
        spec.palette = palette;
        spec.k = opts.k.value_or(3);
        spec.max_iter = opts.max_iter.value_or(300);
        spec.width = opts.width.value_or(1000);
        spec.height = opts.height.value_or(580);
        spec.gridlines = utils::grid_visible(opts.gridlines);
        std::string page = render_kmeans_html(spec);

        // `background` when present (empty: none), else `bg_color`; no thread default.
        std::optional<std::string_view> background;
        if (opts.background) {
            if (!opts.background->empty()) background = *opts.background;
        } else if (opts.bg_color && !opts.bg_color->empty()) {
            background = *opts.bg_color;
        }
        page = hover::apply_opts(std::move(page), background, !opts.no_x_axis.value_or(false),
                                 !opts.no_y_axis.value_or(false));
        return html::Page(apply_global_color_bindings(std::move(page)));
    } catch (...) {
        // Any exception, from reading the request to the last page pass, ends as a
        // default-constructed page and does not reach the caller.
        return html::Page();
    }
}

}  // namespace tarn::kmeans
