/*
 * Turns a parsed chart request into a finished heatmap page. build passes the records to
 * fill_input, which gathers the matrix, thins a large one and points the render input at the lists
 * it owns. render_heatmap_html then picks the drawing by variant: some variants set switches on a
 * copy for the shared render_core, others have a renderer of their own. The owning HeatmapInput
 * must outlive that call, because the render input only views its lists. The page finally goes
 * through html::finished, and an exception on the way yields the failed page instead.
 */
#include "services/plot/statistical/heatmap/build.h"

#include <cmath>

#include "kit/numfmt.h"
#include "services/plot/chart_input/request.h"
#include "services/plot/post_pass/post_pass.h"
#include "services/plot/statistical/heatmap/bubble.h"
#include "services/plot/statistical/heatmap/cluster.h"
#include "services/plot/statistical/heatmap/common.h"
#include "services/plot/statistical/heatmap/core.h"
#include "services/plot/statistical/heatmap/hex_grid.h"
#include "services/plot/statistical/heatmap/horizon.h"
#include "services/plot/statistical/heatmap/marginal.h"
#include "services/plot/statistical/heatmap/moods.h"
#include "services/plot/statistical/heatmap/pivot.h"
#include "services/plot/statistical/heatmap/polar.h"
#include "services/plot/statistical/heatmap/radial_cluster.h"

namespace tarn::heatmap {
namespace {

// Moves the list out of its field; an absent field becomes an empty list, so later code need not
// tell the two apart.
template <class T>
std::vector<T> take(std::optional<std::vector<T>>& field) {
    return field ? std::move(*field) : std::vector<T>{};
}

// Every b-th row and column of a rows x cols matrix whose values fill it.
void thin(HeatmapInput& in, std::size_t rows, std::size_t cols, std::uint64_t cells) {
    // The step applies to both directions, hence the square root: 500 x 500 is 6.25 times the
    // limit, the root 2.5 rounds up to 3, and 167 x 167 cells remain. The 40000 repeats
    // MAX_DRAWN_CELLS, so the two must change together.
    std::size_t b = kit::sat_u64(std::ceil(std::sqrt(static_cast<double>(cells) / 40000.0)));
    if (b < 1) b = 1;
    // Rounds up because index 0 is kept as well: 500 entries at step 3 keep 0, 3, ... 498, which
    // is 167.
    auto kept = [b](std::size_t n) { return (n + b - 1) / b; };
    std::vector<std::string> labels;
    labels.reserve(kept(rows));
    for (std::size_t r = 0; r < rows; r += b) labels.push_back(std::move(in.labels[r]));
    std::vector<std::string> col_labels;
    // Without column names fill_input counts as many columns as rows; leaving the list empty keeps
    // that true after thinning.
    if (!in.col_labels.empty()) {
        col_labels.reserve(kept(cols));
        for (std::size_t c = 0; c < cols; c += b) col_labels.push_back(std::move(in.col_labels[c]));
    }
    std::vector<double> values;
    values.reserve(kit::sat_mul_u64(kept(rows), kept(cols)));
    // The index uses the full column count, so the caller must have checked that values holds rows
    // * cols entries.
    for (std::size_t r = 0; r < rows; r += b)
        for (std::size_t c = 0; c < cols; c += b) values.push_back(in.values[r * cols + c]);
    std::vector<double> widths;
    // Widths that do not match the columns one to one, and likewise ranges and rows, are replaced
    // by an empty list.
    if (in.widths.size() == cols)
        for (std::size_t c = 0; c < cols; c += b) widths.push_back(in.widths[c]);
    std::vector<double> ranges;
    if (in.ranges.size() == rows)
        for (std::size_t r = 0; r < rows; r += b) ranges.push_back(in.ranges[r]);
    // The lists are replaced only now, since the loops above still read the old ones.
    in.labels = std::move(labels);
    in.col_labels = std::move(col_labels);
    in.values = std::move(values);
    in.widths = std::move(widths);
    in.ranges = std::move(ranges);
}

// Made-up sizes of the unequal variant.
std::vector<double> made_up(std::size_t n, double amplitude, double step, double (*wave)(double)) {
    // Sizes lie between 1 and 1 + amplitude and depend only on the index, so the same matrix looks
    // the same each time. With 1.6 and 1.31 under the sine, the first two are 1 and about 2.55.
    std::vector<double> out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = 1 + amplitude * std::abs(wave(step * static_cast<double>(i)));
    return out;
}

// Fills in only the sizes the request left out. Both vectors are declared outside the ifs because
// copy views them until render_core returns.
std::string render_unequal(const HeatmapSpec& spec) {
    HeatmapSpec copy = spec;
    std::vector<double> widths;
    std::vector<double> heights;
    if (spec.widths.empty() && spec.cols() >= 1) {
        widths = made_up(spec.cols(), 1.6, 1.31, [](double a) { return std::sin(a); });
        copy.widths = widths;
    }
    if (spec.ranges.empty() && spec.rows() >= 1) {
        heights = made_up(spec.rows(), 1.4, 0.83, [](double a) { return std::cos(a); });
        copy.ranges = heights;
    }
    return render_core(copy);
}

}  // namespace

std::unique_ptr<HeatmapInput> fill_input(chart_input::ChartArgs args, std::string title,
                                         const chart_input::ChartOpts& opts) {
    auto in = std::make_unique<HeatmapInput>();
    in->title = std::move(title);
    // A given matrix wins over the flat values. Its rows are joined without padding, so a short
    // row moves every later value forward: {1, 2}, {3}, {4, 5} becomes 1, 2, 3, 4, 5.
    if (args.matrix) {
        std::size_t total = 0;
        for (const std::vector<double>& row : *args.matrix) total += row.size();
        in->values.reserve(total);
        for (const std::vector<double>& row : *args.matrix) in->values.insert(in->values.end(), row.begin(), row.end());
    } else {
        in->values = take(args.values);
    }
    in->labels = take(args.labels);
    // The options are copied, not moved, because build still needs them for html::finished.
    in->col_labels = opts.col_labels.value_or(std::vector<std::string>{});
    in->hover_json = opts.hj();
    in->palette = opts.pal();
    in->widths = opts.widths.value_or(std::vector<double>{});
    in->ranges = opts.ranges.value_or(std::vector<double>{});

    const std::size_t rows = in->labels.size();
    const std::size_t cols = in->col_labels.empty() ? rows : in->col_labels.size();
    const std::uint64_t cells = kit::sat_mul_u64(rows, cols);
    // 200 x 200 is exactly the limit and is drawn whole. A matrix with too few values is left
    // alone, since thin would read past its end. The saturated product keeps an overflowing size
    // from passing as a small one.
    if (rows >= 1 && cols >= 1 && cells > MAX_DRAWN_CELLS && in->values.size() >= cells) thin(*in, rows, cols, cells);

    in->colorscale = opts.colorscale.value_or("");
    in->colorbar_position = opts.colorbar_position.value_or("right");
    // The views are taken after thinning, which replaces the lists; taken earlier they would point
    // at freed memory.
    HeatmapSpec& s = in->spec;
    s.title = in->title;
    s.hover_json = in->hover_json;
    s.labels = in->labels;
    s.col_labels = in->col_labels;
    s.values = in->values;
    s.palette = in->palette;
    s.widths = in->widths;
    s.ranges = in->ranges;
    s.colorscale = in->colorscale;
    s.colorbar_position = in->colorbar_position;
    s.color_low = opts.color_low.value_or(0x636efa);
    s.color_mid = opts.color_mid.value_or(0xfafbfc);
    s.color_high = opts.color_high.value_or(0xf43f5e);
    s.show_values = opts.show_values.value_or(false);
    const std::int32_t bins = opts.bins.value_or(0);
    // Zero stands for no bin count, and a negative number must become zero before the cast, which
    // would turn it into a huge unsigned one.
    s.bins = bins > 0 ? static_cast<std::size_t>(bins) : 0;
    s.width = opts.width.value_or(720);
    s.height = opts.height.value_or(440);
    s.variant = HeatmapVariant::from_str(opts.variant ? std::string_view(*opts.variant) : std::string_view());
    return in;
}

std::string render_heatmap_html(const HeatmapSpec& spec) {
    // The variants change this copy, so the caller's render input stays as it was.
    HeatmapSpec copy = spec;
    switch (spec.variant) {
        case HeatmapVariant::Basic:
            return render_core(spec);
        case HeatmapVariant::Annotated:
            copy.show_values = true;
            copy.annotate = true;
            copy.value_min_cell = 10;
            return render_core(copy);
        case HeatmapVariant::Categorical:
            copy.categorical = true;
            if (copy.palette.empty()) copy.palette = default_palette();
            return render_core(copy);
        case HeatmapVariant::Unequal:
            return render_unequal(spec);
        case HeatmapVariant::Log:
            copy.log_colors = true;
            return render_core(copy);
        case HeatmapVariant::Discrete:
            // The default applies only when no count was given, as with the palette, contour
            // levels and colour scale in other cases; switches such as show_values override the
            // request.
            if (copy.bins == 0) copy.bins = 5;
            return render_core(copy);
        case HeatmapVariant::Correlation:
            copy.show_values = true;
            copy.value_min_cell = 22;
            copy.diverging = true;
            return render_core(copy);
        case HeatmapVariant::Density:
            // Turned off even when the request asks for values.
            copy.show_values = false;
            copy.borderless = true;
            copy.viridis = true;
            return render_core(copy);
        case HeatmapVariant::Contour:
            copy.show_values = false;
            copy.borderless = true;
            copy.contour = true;
            if (copy.contour_levels == 0) copy.contour_levels = 5;
            return render_core(copy);
        case HeatmapVariant::Temporal:
            copy.show_values = false;
            copy.label_rotation = 70;
            copy.borderless = true;
            copy.viridis = true;
            return render_core(copy);
        case HeatmapVariant::Confusion:
            copy.show_values = true;
            copy.annotate = true;
            copy.borderless = true;
            if (copy.colorscale.empty()) copy.colorscale = "blues";
            return render_core(copy);
        // From here on the variants have their own renderers and get the render input unchanged.
        case HeatmapVariant::Cluster:
            return cluster::render(spec);
        case HeatmapVariant::Bubble:
            return bubble::render(spec);
        case HeatmapVariant::Marginal:
            return marginal::render(spec);
        case HeatmapVariant::Pivot:
            return pivot::render(spec);
        case HeatmapVariant::HexGrid:
            return hex_grid::render(spec);
        case HeatmapVariant::Horizon:
            return horizon::render(spec);
        case HeatmapVariant::Polar:
            return polar::render(spec);
        case HeatmapVariant::RadialCluster:
            return radial_cluster::render(spec);
        case HeatmapVariant::Moods:
            return moods::render(spec);
    }
    // Reached only by a variant value that no case names; it is drawn like the basic one.
    return render_core(spec);
}

html::Page build(chart_input::Request& request) {
    try {
        // These names refer to the request's own records: args and title are emptied by the moves
        // below, while opts stays filled for the last step.
        auto& [args, title, opts] = request.records();
        const std::unique_ptr<HeatmapInput> in = fill_input(std::move(args), std::move(title), opts);
        // The page is a string of its own, so nothing in it depends on the input once this
        // returns.
        std::string page = render_heatmap_html(in->spec);
        // The heatmap draws its own colour bar from this key; the post-pass
        // would add a second one.
        opts.colorbar_position.reset();
        return html::finished(std::move(page), opts);
    } catch (...) {
        // Out of memory or another failure while drawing: the page of an empty
        // request, so the caller still gets an answer, never an exception.
        return html::failed("heatmap");
    }
}

}  // namespace tarn::heatmap
