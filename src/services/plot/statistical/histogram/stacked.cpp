/*
 * Draws one column per bin, built from a segment for each group that occurs in it. Each finite
 * value becomes a key made of bin and group, the keys are counted, and the counts are drawn in key
 * order while a running height lifts each segment onto the one before. Because of this the bin
 * must be the high part of the key. The scale comes from the totals of whole bins, so the tallest
 * column fits the plot.
 */
#include "services/plot/statistical/histogram/stacked.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "kit/text.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/svg_legend.h"
#include "services/plot/statistical/histogram/common.h"

namespace tarn::histogram::stacked {
namespace {

// The plot is 182 narrower than the page, so it ends 130 before the right edge. The legend starts
// 120 before that edge, which leaves a gap of 10.
constexpr std::int32_t LEFT = 52;
constexpr std::int32_t TOP = 36;
constexpr std::size_t LEGEND_LABEL_BYTES = 18;

}  // namespace

void render(std::string& page, const HistogramSpec& spec) {
    if (spec.values.empty()) return;
    const GroupIndex groups = group_indices(spec.groups, spec.values.size());
    const HistogramBins bins = compute_bins(spec.values, spec.bins);
    if (bins.edges.size() < 2) return;
    const std::vector<double>& e = bins.edges;
    const std::size_t nb = e.size() - 1;
    const std::size_t g = groups.names.size();

    // Counts of the (bin, group) pairs that occur, bin by bin and within a bin
    // group by group: key i * g + r.
    const double lo = e.front();
    // The floor keeps the bin width above zero when all edges coincide.
    const double w = std::max(e.back() - lo, 1e-12) / static_cast<double>(nb);
    std::vector<std::uint64_t> keys;
    keys.reserve(spec.values.size());
    for (std::size_t j = 0; j < spec.values.size(); ++j) {
        const double v = spec.values[j];
        if (!std::isfinite(v)) continue;
        // Bin first, group second: with 2 groups, bin 3 and group 1 give 3 * 2 + 1 = 7. The bin is
        // widened to 64 bits before the multiplication so that many bins times many groups do not
        // overflow.
        keys.push_back(static_cast<std::uint64_t>(bin_of(v, lo, w, nb)) * g + groups.of[j]);
    }
    const std::vector<PairCount> cells = count_keys(keys, static_cast<std::uint64_t>(nb) * g);
    keys = {};

    // Adds the groups of a bin together: counts of 3 and 5 make a column of 8. Scaling by the
    // largest single segment would let columns run out of the plot.
    std::vector<std::uint64_t> totals(nb, 0);
    for (const PairCount& c : cells) totals[c.key / g] += c.count;
    const double top_value = static_cast<double>(largest_count(totals));

    const std::int32_t pw = px_add(spec.width, -182);
    const std::int32_t ph = px_add(spec.height, -82);
    const std::int32_t baseline = px_add(TOP, ph);
    const double slot = static_cast<double>(pw) / static_cast<double>(nb);
    const std::int32_t bw = bar_width(slot, spec.gap);

    common::Frame f = common::Frame::begin(spec.title, spec.width, spec.height, LEFT, TOP, pw, ph, nb * 320 + 16048);
    std::string& p = f.page;
    open_chart(p, spec, LEFT, pw);
    f.y_grid_int(spec.gridlines, top_value);
    axes_and_titles(p, spec, LEFT, TOP, pw, ph);

    // nb is no valid bin, so the first cell always starts a new column.
    std::size_t bin = nb;  // the bin of the running height
    std::int64_t stacked_height = 0;
    for (const PairCount& cell : cells) {
        const std::size_t i = cell.key / g;
        const std::size_t r = cell.key % g;
        if (i != bin) {
            bin = i;
            stacked_height = 0;
        }
        const std::int32_t h = to_px(static_cast<double>(ph) * (static_cast<double>(cell.count) / top_value));
        // Added before drawing, because y is the top of the segment. With baseline 334, heights of
        // 40 and 25 give tops at 294 and 269. Summing the rounded heights, rather than rounding a
        // running sum of counts, makes neighbouring segments meet exactly.
        stacked_height += h;
        p += "<rect data-idx=\"";
        // The index names the bin and the series the group, so segments of one column share their
        // index.
        kit::put_uint(p, i);
        p += "\" data-series=\"";
        kit::put_uint(p, r);
        p += "\" data-lbl=\"";
        kit::escape_xml(p, groups.names[r]);
        p += "\" data-kv-Range=\"";
        put_range(p, e[i], i + 1 < e.size() ? e[i + 1] : e[i]);
        p += "\" data-kv-Count=\"";
        kit::put_uint(p, cell.count);
        put_box(p, px_add(LEFT, to_px(static_cast<double>(i) * slot)),
                kit::clamp_i32(static_cast<std::int64_t>(baseline) - stacked_height), bw, h);
        p += "\" fill=\"";
        kit::put_hex_color(p, common::palette_color(spec.palette, r));
        p += "\" fill-opacity=\"0.85\" stroke=\"#fff\" stroke-width=\"0.4\"/>";
    }

    x_edge_labels(p, LEFT, px_add(baseline, 14), slot, nb, e, "#6b7280");
    const common::LegendRoom room{static_cast<double>(px_add(spec.width, -120)), TOP + 4.0, spec.width - 4.0,
                                  static_cast<double>(baseline), 20, LEGEND_LABEL_BYTES};
    // Lists groups in segment order with the same palette lookup as the bars. A group whose values
    // are all non-finite still has its entry, as g counts names and not cells.
    common::svg_legend_column(
        p, g, room, [&](std::size_t r) { return std::string_view(groups.names[r]); },
        [&](std::size_t r) { return common::palette_color(spec.palette, r); });
    page = std::move(f).html(hover::slots_to_json(spec.hover));
}

}  // namespace tarn::histogram::stacked
