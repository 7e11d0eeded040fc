/*
 * Draws several series as translucent bars over one another on shared bins. compute_bins fixes the
 * edges from the main values, series_of turns the request into a list of series plus a sparse list
 * of counts, and render draws one rectangle per count. A single key, series number times bin count
 * plus bin, ties the two halves together: series_of packs it and render splits it again. The scale
 * comes from the largest single count, since bars overlap and do not add up.
 */
#include "services/plot/statistical/histogram/overlay.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/histogram/common.h"

namespace tarn::histogram::overlay {
namespace {

constexpr std::int32_t LEFT = 56;
constexpr std::int32_t TOP = 40;
constexpr std::size_t LEGEND_LABEL_BYTES = 18;

// The name is kept as given. render escapes it before writing it into an attribute, while the
// legend helper receives it unescaped.
struct Series {
    std::string name;
    std::uint32_t color;
};

// The drawn series and the counts of their non-empty bins, in drawing order
// (key k * nb + b, series by series, bin by bin).
struct Drawn {
    std::vector<Series> series;
    std::vector<PairCount> cells;
};

// Appends to the cells, so calls must come in rising k to keep them in drawing order. With 8 bins,
// bin 3 of series 1 gets key 1 * 8 + 3 = 11. Empty bins leave no cell and so cost no rectangle.
void add_counts(Drawn& d, std::span<const double> values, std::span<const double> edges, std::size_t k) {
    const HistogramBins b = bin_to_edges(values, edges);
    const std::uint64_t nb = b.counts.size();
    for (std::uint64_t i = 0; i < nb; ++i) {
        if (b.counts[i] != 0) d.cells.push_back({k * nb + i, b.counts[i]});
    }
}

// Picks the source of the series in a fixed order: group names first, then a second value list,
// then the values alone. The edges must hold at least two entries, since the bin count is their
// number minus one. render checks this before the call.
Drawn series_of(const HistogramSpec& spec, std::span<const double> edges) {
    Drawn d;
    const std::size_t nb = edges.size() - 1;
    if (!spec.groups.empty()) {
        const GroupIndex groups = group_indices(spec.groups, spec.values.size());
        for (std::size_t k = 0; k < groups.names.size(); ++k) {
            // A series' number is its place in groups.names, and the same number selects its
            // palette colour.
            d.series.push_back({groups.names[k], common::palette_color(spec.palette, k)});
        }
        const double lo = edges.front();
        // Equal-width bins again, worked out from the outer edges. The floor keeps the width above
        // zero when both edges coincide.
        const double w = std::max(edges.back() - lo, 1e-12) / static_cast<double>(nb);
        std::vector<std::uint64_t> keys;
        keys.reserve(spec.values.size());
        for (std::size_t j = 0; j < spec.values.size(); ++j) {
            const double v = spec.values[j];
            // Values that are not finite belong to no bin and are left out. The group number is
            // the high part of the key, so a group's bins stay together, and keys stay below the
            // limit passed to count_keys.
            if (std::isfinite(v)) keys.push_back(groups.of[j] * static_cast<std::uint64_t>(nb) + bin_of(v, lo, w, nb));
        }
        d.cells = count_keys(keys, static_cast<std::uint64_t>(groups.names.size()) * nb);
    } else if (spec.overlay) {
        d.series.push_back({spec.label_a.value_or("A"), spec.color});
        d.series.push_back({spec.label_b.value_or("B"), spec.overlay_color});
        add_counts(d, spec.values, edges, 0);
        // The second list is counted on edges that were derived from the first list alone, so its
        // values had no say in the range.
        add_counts(d, *spec.overlay, edges, 1);
    } else {
        // Without a label the name stays empty, and render then draws no legend.
        d.series.push_back({spec.label_a.value_or(""), spec.color});
        add_counts(d, spec.values, edges, 0);
    }
    return d;
}

}  // namespace

void render(std::string& page, const HistogramSpec& spec) {
    if (spec.values.empty()) return;
    const HistogramBins shared = compute_bins(spec.values, spec.bins);
    if (shared.edges.size() < 2) return;
    const std::vector<double>& e = shared.edges;
    const std::size_t nb = e.size() - 1;
    const Drawn d = series_of(spec, e);

    // Starts at 1 so that the heights can be divided by it even when there are no cells.
    std::uint64_t largest = 1;
    for (const PairCount& c : d.cells) largest = std::max(largest, c.count);
    const double top_value = static_cast<double>(largest);

    const bool legend = d.series.size() > 1 || spec.label_a.has_value();
    // The legend costs another 120 pixels. At the default width of 860 the plot is 664 wide and
    // ends at x 720, and the legend column begins at 730.
    const std::int32_t pw = px_add(spec.width, legend ? -196 : -76);
    const std::int32_t ph = px_add(spec.height, -90);
    const std::int32_t baseline = px_add(TOP, ph);
    const double slot = static_cast<double>(pw) / static_cast<double>(nb);
    const std::int32_t bw = bar_width(slot, spec.gap);
    // More than two layers get a lower opacity so that the bars behind still show through.
    const std::string_view opacity = d.series.size() <= 2 ? "0.55" : "0.45";

    // Room for the bars that are drawn (never for the empty cells of many
    // series) and the legend.
    common::Frame f = common::Frame::begin(spec.title, spec.width, spec.height, LEFT, TOP, pw, ph,
                                           (d.cells.size() + d.series.size()) * 360 + 16048);
    std::string& p = f.page;
    open_chart(p, spec, LEFT, pw);
    f.y_grid_int(spec.gridlines, top_value);
    axes_and_titles(p, spec, LEFT, TOP, pw, ph);

    // Starts at a number no series has, so the first cell always loads its name and colour. As
    // cells come series by series, a name is escaped once per series and not once per bar.
    std::size_t named = d.series.size();  // the series whose escaped name is at hand
    std::string name;
    std::string color;
    for (const PairCount& cell : d.cells) {
        // Undoes the packing: with 8 bins, key 11 is series 1, bin 3.
        const std::size_t k = cell.key / nb;
        const std::size_t b = cell.key % nb;
        if (k != named) {
            named = k;
            name = kit::escape_xml(d.series[k].name);
            color = kit::hex_color(d.series[k].color);
        }
        // At the default height ph is 290, so a count of 10 under a largest count of 20 gives 145
        // pixels.
        const std::int32_t h = to_px(static_cast<double>(ph) * (static_cast<double>(cell.count) / top_value));
        p += "<rect data-idx=\"";
        // The whole key is written, not the bin, so the index differs between bars of different
        // series in the same bin.
        kit::put_uint(p, cell.key);
        p += "\" data-series=\"";
        kit::put_uint(p, k);
        p += "\" data-lbl=\"";
        p += name;
        p += "\" data-kv-Range=\"";
        put_range(p, e[b], e[b + 1]);
        p += "\" data-kv-Count=\"";
        kit::put_uint(p, cell.count);
        put_box(p, px_add(LEFT, to_px(static_cast<double>(b) * slot)), px_add(baseline, -static_cast<std::int64_t>(h)),
                bw, h);
        p += "\" fill=\"";
        p += color;
        p += "\" fill-opacity=\"";
        p += opacity;
        p += "\" stroke=\"";
        p += color;
        p += "\" stroke-opacity=\"0.9\" stroke-width=\"1\"/>";
    }

    x_edge_labels(p, LEFT, px_add(baseline, 14), slot, nb, e, "#6b7280");
    if (legend) {
        const common::LegendRoom room{static_cast<double>(px_add(spec.width, -130)), TOP + 6.0, spec.width - 4.0,
                                      static_cast<double>(baseline), 22, LEGEND_LABEL_BYTES};
        // The names and colours are read from d.series by number, the same source the bars used,
        // so legend and bars agree.
        common::svg_legend_column(
            p, d.series.size(), room, [&](std::size_t i) { return std::string_view(d.series[i].name); },
            [&](std::size_t i) { return d.series[i].color; });
    }
    page = std::move(f).html(hover::slots_to_json(spec.hover));
}

}  // namespace tarn::histogram::overlay
