#include "services/plot/statistical/heatmap/cluster.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/page_shell.h"
#include "services/plot/statistical/heatmap/common.h"
#include "services/plot/statistical/heatmap/core.h"
#include "services/plot/statistical/heatmap/dendrogram.h"

namespace tarn::heatmap::cluster {
namespace {

void line(std::string& svg, double x1, double y1, double x2, double y2) {
    svg += R"(<line x1=")";
    kit::put_f2(svg, x1);
    svg += R"(" y1=")";
    kit::put_f2(svg, y1);
    svg += R"(" x2=")";
    kit::put_f2(svg, x2);
    svg += R"(" y2=")";
    kit::put_f2(svg, y2);
    svg += R"(" stroke="#94a3b8" stroke-width="1.2" fill="none"/>)";
}

// Name width of the leaf at position p of the display order; 0 without one.
double leaf_width(const std::vector<std::string>& labels, double p) {
    const double k = std::round(p);
    if (!(k >= 0) || k >= static_cast<double>(labels.size())) return 0;
    return name_width(labels[static_cast<std::size_t>(k)]);
}

// Where a tree's lines stand across its depth: a leaf at the start of its
// own name, a join by its merge height, from the names' side (`base`) to
// the root (`root`, nearer the picture's edge). A name reaches its width
// times `slant` from the base. Where the lowest join would
// stand among the names (twins join at the base), the joins are laid
// between the start of the longest name and the root instead, so no branch
// runs on through a name.
struct TreeDepth {
    double base;
    double root;
    double slant;
    double max_height;
    double joins_end;

    TreeDepth(double base_at, double root_at, double name_slant, const std::vector<std::string>& labels,
              const Dendrogram& tree)
        : base(base_at), root(root_at), slant(name_slant), max_height(tree.max_height), joins_end(base_at) {
        double longest = 0;
        double lowest = max_height;
        for (const std::string& label : labels) longest = std::max(longest, name_width(label));
        for (const MergeSegment& s : tree.segments) lowest = std::min(lowest, s.merge_height);
        const double names_start = name_start(longest);
        if (base - (base - root) * lowest / max_height > names_start) joins_end = names_start;
    }

    double name_start(double width) const { return std::max(base - width * slant, root); }

    double join(double h) const { return joins_end - (joins_end - root) * h / max_height; }

    // The end of the line of the child at position p of merge height h.
    double child(const std::vector<std::string>& labels, double p, double h) const {
        if (h > 1e-9) return join(h);
        const double k = std::round(p);
        if (k >= 0 && k < static_cast<double>(leaf_ends.size())) return leaf_ends[static_cast<std::size_t>(k)];
        return name_start(leaf_width(labels, p));
    }

    // Names turned by `turn` degrees (positive: rising to the left from
    // their ends, one over each leaf `pitch` apart) may reach over the
    // leaves left of their own: each leaf's line then ends above every such
    // name (its band of `size` pixels over the baseline, that runs from
    // `base` plus `foot` at its own leaf), never below its lowest join.
    void clear_turned_names(const std::vector<std::string>& labels, double pitch, double turn, double foot,
                            double size, const Dendrogram& tree) {
        const double a = turn * std::numbers::pi / 180.0;
        if (!(std::sin(a) > 0.0) || !(std::cos(a) > 0.0)) return;
        const std::size_t n = labels.size();
        std::vector<double> ends(n);
        for (std::size_t p = 0; p < n; ++p) ends[p] = name_start(name_width(labels[p]));
        bool moved = false;
        for (std::size_t q = 1; q < n; ++q) {
            const double reach = name_width(labels[q]) * std::cos(a);
            for (std::size_t p = q; p-- > 0;) {
                const double d = static_cast<double>(q - p) * pitch;
                if (d >= reach) break;
                const double top = base + foot - d * std::tan(a) - size / std::cos(a) - 2.0;
                if (top < ends[p]) {
                    ends[p] = top;
                    moved = true;
                }
            }
        }
        if (!moved) return;
        // A leaf's line never reaches past the join it ends at.
        for (const MergeSegment& s : tree.segments) {
            for (const auto& [pos, h] : {std::pair{s.left_pos, s.left_height}, std::pair{s.right_pos, s.right_height}}) {
                const double k = std::round(pos);
                if (h > 1e-9 || !(k >= 0) || k >= static_cast<double>(n)) continue;
                double& end = ends[static_cast<std::size_t>(k)];
                end = std::max(end, join(s.merge_height));
            }
        }
        leaf_ends = std::move(ends);
    }

    std::vector<double> leaf_ends;  // by display position, where names turned over a leaf set its end
};

}  // namespace

void hline(std::string& svg, double x1, double x2, double y) { line(svg, x1, y, x2, y); }

void vline(std::string& svg, double x, double y1, double y2) { line(svg, x, y1, x, y2); }

std::string render(const HeatmapSpec& spec) {
    if (!spec.matrix_usable()) return {};
    const std::size_t rows = spec.rows();
    const std::size_t cols = spec.cols();
    auto clean = [](double v) { return std::isfinite(v) ? v : 0.0; };
    std::vector<std::vector<double>> row_vectors(rows, std::vector<double>(cols));
    std::vector<std::vector<double>> col_vectors(cols, std::vector<double>(rows));
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < cols; ++c) {
            const double v = clean(spec.values[r * cols + c]);
            row_vectors[r][c] = v;
            col_vectors[c][r] = v;
        }
    }
    const Dendrogram row_tree = hierarchical_dendrogram(row_vectors);
    const Dendrogram col_tree = hierarchical_dendrogram(col_vectors);
    row_vectors.clear();
    col_vectors.clear();
    const std::vector<std::size_t> ro = display_order(row_tree, rows);
    const std::vector<std::size_t> co = display_order(col_tree, cols);

    std::vector<std::string> row_labels(rows);
    std::vector<std::string> col_labels(cols);
    for (std::size_t k = 0; k < rows; ++k) row_labels[k] = spec.labels[ro[k]];
    for (std::size_t k = 0; k < cols; ++k) col_labels[k] = std::string(spec.col_label(co[k]));
    std::vector<double> values(rows * cols, 0.0);
    for (std::size_t i = 0; i < rows; ++i)
        for (std::size_t j = 0; j < cols; ++j) values[i * cols + j] = spec.values[ro[i] * cols + co[j]];

    HeatmapSpec copy = spec;
    copy.labels = row_labels;
    copy.col_labels = col_labels;
    copy.values = values;
    copy.left_extra = 56;
    copy.top_extra = 52;
    copy.borderless = true;
    std::string svg = core_picture(copy);
    if (svg.empty()) return {};

    // The core renderer's uniform cell size for this copy (grid at 156, 140).
    const bool right = spec.colorbar_position.size() == 5 && kit::ascii_lower(spec.colorbar_position) == "right";
    const std::int64_t bar = right ? 90 : 24;
    const auto nrows = static_cast<std::int64_t>(std::min<std::size_t>(rows, INT32_MAX));
    const auto ncols = static_cast<std::int64_t>(std::min<std::size_t>(cols, INT32_MAX));
    const std::int64_t aw = std::max<std::int64_t>(std::int64_t{spec.width} - bar - 156, 40);
    const std::int64_t cw = std::max<std::int64_t>(aw / ncols, 4);
    const std::int64_t avail = spec.height >= 1 ? std::int64_t{spec.height} - 192 : cw * nrows;
    const std::int64_t ch = std::max<std::int64_t>(std::max<std::int64_t>(avail, 40) / nrows, 4);

    std::string lines;
    lines.reserve((row_tree.segments.size() + col_tree.segments.size()) * 200 + 256);
    auto row_y = [&](double p) { return (p + 0.5) * static_cast<double>(ch) + 140; };
    // Row names read across, so they reach their whole length.
    const TreeDepth row_depth(145, 12, 1, row_labels, row_tree);
    for (const MergeSegment& s : row_tree.segments) {
        const double xm = row_depth.join(s.merge_height);
        hline(lines, row_depth.child(row_labels, s.left_pos, s.left_height), xm, row_y(s.left_pos));
        hline(lines, row_depth.child(row_labels, s.right_pos, s.right_height), xm, row_y(s.right_pos));
        vline(lines, xm, row_y(s.left_pos), row_y(s.right_pos));
    }
    const double slant =
        std::max(std::abs(std::sin(static_cast<double>(spec.label_rotation) * std::numbers::pi / 180.0)), 0.05);
    auto col_x = [&](double p) { return (p + 0.5) * static_cast<double>(cw) + 156; };
    TreeDepth col_depth(126, 26, slant, col_labels, col_tree);
    // The names' baselines end 6 px under the tree's base, at 9 px.
    col_depth.clear_turned_names(col_labels, static_cast<double>(cw), static_cast<double>(spec.label_rotation), 6.0,
                                 9.0, col_tree);
    for (const MergeSegment& s : col_tree.segments) {
        const double ym = col_depth.join(s.merge_height);
        vline(lines, col_x(s.left_pos), col_depth.child(col_labels, s.left_pos, s.left_height), ym);
        vline(lines, col_x(s.right_pos), col_depth.child(col_labels, s.right_pos, s.right_height), ym);
        hline(lines, col_x(s.left_pos), col_x(s.right_pos), ym);
    }
    svg.resize(svg.size() - 6);  // the picture's closing "</svg>"
    svg += lines;
    svg += "</svg>";
    fit_crowded_names(svg, copy);
    return hover::build_chart_html(copy.title, svg, hover_data(copy.hover_json));
}

}  // namespace tarn::heatmap::cluster
