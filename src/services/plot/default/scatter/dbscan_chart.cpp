/*
 * Turns a chart request into a DBSCAN page, flat or 3D. Both builders read coordinates and
 * options, count points by the shortest list, scale the axes if asked, cluster, and pass the
 * labels on as group numbers. Noise becomes the group after the last cluster, so group numbers and
 * the list of names must keep the same order. Exceptions end inside the builders, which then
 * return a substitute page.
 */
#include "services/plot/default/scatter/dbscan_chart.h"

#include <algorithm>
#include <cmath>

#include "core/minmax.h"
#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/canvas_points/cluster_page.h"
#include "services/plot/chart_input/request.h"
#include "services/plot/config/color_bindings.h"
#include "services/plot/default/scatter/dbscan.h"
#include "services/plot/html/page_edit.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/scene3d/js_3d.h"
#include "services/plot/scene3d/scene.h"
#include "services/plot/utils/style_defaults.h"

namespace tarn::scatter {

namespace {

// Limit in bytes for a legend name. "Cluster " takes 8 of the 22, which leaves room for a number
// of 14 digits.
constexpr std::size_t NAME_BYTES = 22;
// Stands for a coordinate list the request lacks, which brings the point count to 0. It is a named
// object so that the references bound to it in the builders stay valid.
const std::vector<double> NO_VALUES;

// `background` when present (an empty one meaning none, whatever `bg_color`
// says), else `bg_color` when not empty; the thread's default is not consulted.
std::optional<std::string_view> cluster_background(const chart_input::ChartOpts& opts) {
    // The returned view points into opts and must not be used after the request is gone.
    if (opts.background) {
        if (opts.background->empty()) return std::nullopt;
        return std::string_view(*opts.background);
    }
    if (opts.bg_color && !opts.bg_color->empty()) return std::string_view(*opts.bg_color);
    return std::nullopt;
}

// A text that is present but empty wins over the fallback: a z label given as "" stays empty and
// does not become "Z". The view points into the option or the fallback, so both must outlive it.
std::string_view text_or(const std::optional<std::string>& text, std::string_view fallback) {
    return text ? std::string_view(*text) : fallback;
}

// Each value v becomes (v − minimum) / max(maximum − minimum, 1e-12).
std::vector<double> scaled(const std::vector<double>& values) {
    const simd_ops::MinMax m = simd_ops::find_minmax(values);
    const double diff = m.max - m.min;
    // The floor avoids a division by zero when all values are equal; they then all become 0.
    // Otherwise 10, 20, 30 become 0, 0.5, 1.
    const double range = std::isnan(diff) || diff < 1e-12 ? 1e-12 : diff;
    std::vector<double> out(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) out[i] = (values[i] - m.min) / range;
    return out;
}

std::string numbered(std::string_view text, std::size_t number) {
    std::string out(text);
    kit::put_uint(out, number);
    return out;
}

}  // namespace

std::string render_dbscan_canvas(std::string_view title, std::span<const double> x, std::span<const double> y,
                                 std::span<const std::int32_t> labels, std::size_t n_clusters,
                                 std::span<const std::uint32_t> palette, std::string_view x_label,
                                 std::string_view y_label, std::int32_t width, std::int32_t height, bool gridlines) {
    const std::size_t n = std::min({x.size(), y.size(), labels.size()});
    if (n == 0) return {};
    canvas_points::ClusterPageInput in;
    in.kind = canvas_points::ClusterPageKind::Dbscan;
    in.title = title;
    in.x_label = x_label;
    in.y_label = y_label;
    in.x = x;
    in.y = y;
    in.n = n;
    std::vector<std::int32_t> groups(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t label = labels[i];
        // With 3 clusters, label 2 stays 2, while -1 and 3 both become group 3, the noise group.
        groups[i] = label < 0 || static_cast<std::size_t>(label) >= n_clusters ? static_cast<std::int32_t>(n_clusters)
                                                                                : label;
    }
    in.groups = groups;
    in.palette = palette;
    in.names.reserve(n_clusters + 1);
    for (std::size_t k = 0; k < n_clusters; ++k)
        in.names.emplace_back(kit::utf8_cut(numbered("Cluster ", k), NAME_BYTES));
    // Added last so that its index is n_clusters, the group number given to noise above. The name
    // is there even when no point is noise.
    in.names.emplace_back(kit::utf8_cut("Bruit (Noise)", NAME_BYTES));
    in.width = width;
    in.height = height;
    in.gridlines = gridlines;
    return canvas_points::render_cluster_page(in);
}

html::Page build_dbscan_chart(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        const std::vector<double>& x = args.x ? *args.x : NO_VALUES;
        const std::vector<double>& y = args.y ? *args.y : NO_VALUES;
        const double eps = opts.eps.value_or(0.5);
        const std::uint64_t min_samples = opts.min_samples.value_or(5);
        const std::vector<std::uint32_t> palette = opts.pal();
        const std::size_t n = std::min(x.size(), y.size());

        std::string page;
        // Without points the page stays empty text, yet it still passes through the two steps
        // after this block.
        if (n > 0) {
            const bool normalize = opts.normalize.value_or(false);
            // With normalize, eps is a distance on axes that run from 0 to 1, so the default 0.5
            // is half an axis. Only the clustering sees the scaled values; the page is drawn from
            // x and y as given.
            const DbscanResult r = normalize ? dbscan_core(scaled(x), scaled(y), min_samples, eps)
                                             : dbscan_core(x, y, min_samples, eps);
            // The labels are empty when dbscan_core turns the input down, for example for an eps
            // of 0. The noise count is then 0 and the canvas comes back empty, since it draws no
            // more points than there are labels.
            const std::size_t noise =
                static_cast<std::size_t>(std::count_if(r.labels.begin(), r.labels.end(), [](std::int32_t l) { return l < 0; }));
            // "{title} — {clusters} clusters, {noise} pts bruit ({n} total)"
            std::string caption = title;
            caption += " \u2014 ";
            kit::put_uint(caption, r.n_clusters);
            caption += " clusters, ";
            kit::put_uint(caption, noise);
            caption += " pts bruit (";
            kit::put_uint(caption, n);
            caption += " total)";
            page = render_dbscan_canvas(caption, x, y, r.labels, r.n_clusters, palette, text_or(opts.x_label, ""),
                                        text_or(opts.y_label, ""), opts.width.value_or(900), opts.height.value_or(540),
                                        utils::grid_visible(opts.gridlines));
        }
        page = hover::apply_opts(std::move(page), cluster_background(opts), !opts.no_x_axis.value_or(false),
                                 !opts.no_y_axis.value_or(false));
        return html::Page(apply_global_color_bindings(std::move(page)));
    } catch (...) {
        // Catches whatever is thrown from reading the request to the last edit of the page, so the
        // caller gets a default page in place of an exception.
        return html::Page();
    }
}

html::Page build_dbscan_chart_3d(chart_input::Request& request) {
    try {
        auto& [args, title, opts] = request.records();
        const std::vector<double>& x = args.x ? *args.x : NO_VALUES;
        const std::vector<double>& y = args.y ? *args.y : NO_VALUES;
        const std::vector<double>& z = args.z ? *args.z : NO_VALUES;
        const std::size_t n = std::min({x.size(), y.size(), z.size()});
        // The copies are cut to n before scaling, so a value without partners on the other axes
        // cannot stretch the range.
        std::vector<double> axes[3] = {std::vector<double>(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(n)),
                                       std::vector<double>(y.begin(), y.begin() + static_cast<std::ptrdiff_t>(n)),
                                       std::vector<double>(z.begin(), z.begin() + static_cast<std::ptrdiff_t>(n))};
        // Scaling overwrites the copies, which feed both the clustering and the drawing. Unlike
        // the flat chart, a normalized 3D chart therefore shows the scaled coordinates.
        if (n > 0 && opts.normalize.value_or(false)) {
            for (std::vector<double>& axis : axes) {
                // On an axis of NaN alone these start values remain and diff is minus infinity;
                // the test below turns that into 1e-12, and the values stay NaN.
                double lo = INFINITY, hi = -INFINITY;
                for (double v : axis) {
                    if (v < lo) lo = v;  // NaN skipped
                    if (v > hi) hi = v;
                }
                const double diff = hi - lo;
                const double range = std::isnan(diff) || diff < 1e-12 ? 1e-12 : diff;
                for (double& v : axis) v = (v - lo) / range;
            }
        }
        // The three axes are interleaved into rows: point i fills values 3i to 3i + 2. For two
        // points the offsets are 0, 3, 6, and the y of point 1 is values[4].
        Rows rows;
        rows.values.resize(3 * n);
        rows.starts.resize(n + 1);
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t t = 0; t < 3; ++t) rows.values[3 * i + t] = axes[t][i];
        // Runs up to and including n, because the last offset marks the end of the last row. With
        // no points the single offset 0 remains, which Rows::size reads as no rows.
        for (std::size_t i = 0; i <= n; ++i) rows.starts[i] = 3 * i;
        const DbscanResult r = dbscan_core_nd(rows, opts.min_samples.value_or(5), opts.eps.value_or(0.5));

        // Class k is cluster k; noise is the last class, named even when empty.
        std::vector<double> classes(r.labels.size());
        // With 2 clusters the labels 0, -1, 1 become the classes 0, 2, 1.
        for (std::size_t i = 0; i < r.labels.size(); ++i)
            classes[i] = r.labels[i] >= 0 ? r.labels[i] : static_cast<double>(r.n_clusters);
        std::vector<std::string> names;
        names.reserve(r.n_clusters + 1);
        // Names count from 1 here, so class 0 reads "Cluster 1", while the canvas legend starts at
        // "Cluster 0".
        for (std::size_t k = 0; k < r.n_clusters; ++k) names.push_back(numbered("Cluster ", k + 1));
        names.emplace_back("Noise");

        const std::optional<std::string_view> bg = cluster_background(opts);
        const std::optional<std::string> background = bg ? std::optional<std::string>(*bg) : std::nullopt;
        const scene3d::Scene3DVariant scene = scene3d::Scene3DVariant::from_str(text_or(opts.scene, "studio"));
        std::string page = js_3d::render_3d_html_impl(
            0, title, axes[0], axes[1], axes[2], text_or(opts.x_label, ""), text_or(opts.y_label, ""),
            text_or(opts.z_label, "Z"), classes, names, opts.width.value_or(900), opts.height.value_or(560), background,
            scene.name(), "");
        // Taken before the page is moved from, because its content cannot be relied on afterwards.
        const bool drawn = !page.empty();
        return html::finished(std::move(page), opts, &html::apply_bg3d, {.scene3d = drawn});
    } catch (...) {
        // The substitute page gets the same background function as a finished one.
        return html::failed("3D DBSCAN chart", &html::apply_bg3d);
    }
}

}  // namespace tarn::scatter
