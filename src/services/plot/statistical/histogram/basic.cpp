/*
 * Draws one upright bar per bin into an SVG page. render bins the values, lets display_order
 * decide which bin each slot shows, scales the heights to the largest count, and writes grid,
 * axes, bars and edge labels in that order. Two indexes run side by side: the slot i sets a bar's
 * place and its data-idx, while the bin order[i] supplies its count and edges. They part as soon
 * as a sort applies.
 */
#include "services/plot/statistical/histogram/basic.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/histogram/common.h"

namespace tarn::histogram::basic {
namespace {

constexpr std::int32_t LEFT = 52;
constexpr std::int32_t TOP = 36;
constexpr std::int32_t COUNT_LABEL_FROM = 15;  // bars lower than this carry no count

// Bar i shows bin order[i]; stable, so equal counts keep their bin order.
std::vector<std::size_t> display_order(const std::vector<std::uint64_t>& counts, std::string_view sort_order) {
    // Any other word, such as "none", leaves the bins in their own order. Counts 3, 7, 7, 1 under
    // "desc" give the order 1, 2, 0, 3.
    std::vector<std::size_t> order(counts.size());
    std::iota(order.begin(), order.end(), 0);
    if (sort_order == "asc" || sort_order == "ascending") {
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return counts[a] < counts[b]; });
    } else if (sort_order == "desc" || sort_order == "descending") {
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return counts[a] > counts[b]; });
    }
    return order;
}

}  // namespace

void render(std::string& page, const HistogramSpec& spec) {
    if (spec.values.empty()) return;
    const HistogramBins bins = compute_bins(spec.values, spec.bins);
    const std::size_t n = bins.counts.size();
    const std::vector<std::size_t> order = display_order(bins.counts, spec.sort_order);

    // Tick edges: the lower edge of each bar in display order, then the last edge.
    std::vector<double> ticks;
    ticks.reserve(n + 1);
    for (std::size_t b : order) ticks.push_back(bins.edges[b]);
    if (!bins.edges.empty()) ticks.push_back(bins.edges.back());

    const std::uint64_t largest = largest_count(bins.counts);
    // At least 1, so the scale never divides by zero when no bin holds a value.
    const double top_value = static_cast<double>(std::max<std::uint64_t>(largest, 1));

    const std::int32_t pw = px_add(spec.width, -72);
    const std::int32_t ph = px_add(spec.height, -82);
    const std::int32_t baseline = px_add(TOP, ph);
    const double slot = static_cast<double>(pw) / static_cast<double>(n);
    const std::int32_t bw = bar_width(slot, spec.gap);
    const std::int32_t hw = bw / 2;

    common::Frame f = common::Frame::begin(spec.title, spec.width, spec.height, LEFT, TOP, pw, ph, n * 240 + 16048);
    open_chart(f.page, spec, LEFT, pw);
    f.y_grid_int(spec.gridlines, top_value);
    axes_and_titles(f.page, spec, LEFT, TOP, pw, ph);

    std::string color;
    kit::put_hex_color(color, spec.color);
    std::string& p = f.page;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t b = order[i];
        const std::uint64_t c = bins.counts[b];
        const double lo = bins.edges[b];
        // There is one more edge than there are counts, so b + 1 is valid for the last bin too.
        const double hi = bins.edges[b + 1];
        // With a plot height of 298, a count of 10 against a largest of 20 gives 149 px.
        const std::int32_t h = to_px(static_cast<double>(ph) * (static_cast<double>(c) / top_value));
        // Each position is computed from i times the fractional slot, so rounding does not add up
        // along the axis: 788 px over 8 bins make slots of 98.5, and bar 2 starts at 52 + 197 =
        // 249.
        const std::int32_t x = px_add(LEFT, to_px(static_cast<double>(i) * slot));
        // The bar hangs from its top edge, hence baseline minus height. Widening before the
        // negation keeps it from overflowing.
        const std::int32_t y = px_add(baseline, -static_cast<std::int64_t>(h));
        p += "<rect data-idx=\"";
        kit::put_uint(p, i);
        p += "\" data-series=\"0\" data-lbl=\"";
        put_range(p, lo, hi);
        p += "\" data-kv-Count=\"";
        kit::put_uint(p, c);
        // Both edges share one number form, so Min and Max of a bar read at the same precision.
        const kit::TickForm edge_text = bin_form(lo, hi);
        p += "\" data-kv-Min=\"";
        kit::put_tick(p, lo, edge_text);
        p += "\" data-kv-Max=\"";
        kit::put_tick(p, hi, edge_text);
        put_box(p, x, y, bw, h);
        bar_fill(p, color, spec.opacity);
        // The count sits 11 px below the bar's top edge, which is why low bars go without. Its
        // colour is chosen against the fill as it appears at this opacity.
        if (spec.show_counts && h >= COUNT_LABEL_FROM) {
            count_label(p, px_add(x, hw), px_add(y, 11), "middle", c, shown_fill(spec.color, spec.opacity));
        }
    }
    x_edge_labels(p, LEFT, px_add(baseline, 14), slot, n, ticks, "#6b7280");
    // Moving from the frame ends the use of p, which refers to its page text.
    page = std::move(f).html(hover::slots_to_json(spec.hover));
}

}  // namespace tarn::histogram::basic
