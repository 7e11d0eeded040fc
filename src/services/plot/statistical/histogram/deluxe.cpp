/*
 * Bins the values and draws a glowing bar per bin, each filled from its own gradient, with a light
 * strip along its top and optionally its count. The gradients and the glow filter are defined
 * first under ids that the bars then refer to by bin number, so both loops must number the bins
 * alike. Bar heights are relative to the fullest bin, which reaches the full plot height.
 */
#include "services/plot/statistical/histogram/deluxe.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "kit/css_colour.h"
#include "kit/numfmt.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/histogram/common.h"

namespace tarn::histogram::deluxe {
namespace {

constexpr std::int32_t LEFT = 52;
constexpr std::int32_t TOP = 36;
// The count's text baseline lies 12 pixels below the bar's top, so at this height 5 pixels remain
// beneath it.
constexpr std::int32_t COUNT_LABEL_FROM = 17;  // bars lower than this carry no count

struct GradientPair {
    std::string_view bottom;
    std::string_view top;
};

// Cyan on the left through indigo, violet, rose and amber to green on the right.
constexpr std::array<GradientPair, 6> GRADIENTS{{
    {"#06b6d4", "#22d3ee"},
    {"#636efa", "#818cf8"},
    {"#8b5cf6", "#a78bfa"},
    {"#f43f5e", "#fb7185"},
    {"#f59e0b", "#fbbf24"},
    {"#10b981", "#34d399"},
}};

// Spreads the six gradients over the bins by position, truncating. 11 bins get 0, 0, 1, 1, 2, 2,
// 3, 3, 4, 4, 5, so only the last bin reaches the final pair, and 2 bins get 0 and 5. The early
// return keeps n - 1 from being a zero divisor.
std::size_t gradient_of(std::size_t i, std::size_t n) {
    if (n <= 1) return 2;
    const double at = static_cast<double>(i) / static_cast<double>(n - 1) * 5.0;
    return std::min<std::size_t>(5, static_cast<std::size_t>(at));
}

}  // namespace

void render(std::string& page, const HistogramSpec& spec) {
    if (spec.values.empty()) return;
    const HistogramBins bins = compute_bins(spec.values, spec.bins);
    const std::size_t n = bins.counts.size();
    if (n == 0) return;

    // The floor of 1 keeps top_value usable as a divisor whatever the counts are.
    const std::uint64_t largest = largest_count(bins.counts, 1);
    const double top_value = static_cast<double>(largest);

    const std::int32_t pw = px_add(spec.width, -72);
    const std::int32_t ph = px_add(spec.height, -82);
    const std::int32_t baseline = px_add(TOP, ph);
    const double slot = static_cast<double>(pw) / static_cast<double>(n);
    // The gap is taken off the right of each slot. A width of 600 leaves 528 for the plot; 10 bins
    // then have slots of 52.8, and a gap of 2 gives bars 50 wide, the second starting at 52 + 52 =
    // 104.
    const std::int32_t bw = bar_width(slot, spec.gap);
    const std::int32_t hw = bw / 2;

    common::Frame f = common::Frame::begin(spec.title, spec.width, spec.height, LEFT, TOP, pw, ph, n * 300 + 18096);
    std::string& p = f.page;
    open_chart(p, spec, LEFT, pw);

    // The filter region reaches 30% past the bar on each side so that the blur has room to spread.
    // The merge puts the sharp bar over its blurred copy, which makes the glow.
    p += "<defs><filter id=\"dlxhf\" x=\"-30%\" y=\"-30%\" width=\"160%\" height=\"160%\">"
         "<feGaussianBlur stdDeviation=\"3\" result=\"b\"/>"
         "<feMerge><feMergeNode in=\"b\"/><feMergeNode in=\"SourceGraphic\"/></feMerge></filter>";
    for (std::size_t i = 0; i < n; ++i) {
        const GradientPair& g = GRADIENTS[gradient_of(i, n)];
        p += "<linearGradient id=\"dlxhg";
        kit::put_uint(p, i);
        // The gradient runs from y 1 to y 0, that is upward, so offset 0 is the bar's foot and
        // offset 1 its top.
        p += "\" x1=\"0\" y1=\"1\" x2=\"0\" y2=\"0\"><stop offset=\"0\" stop-color=\"";
        p += g.bottom;
        p += "\" stop-opacity=\"0.9\"/><stop offset=\"1\" stop-color=\"";
        p += g.top;
        p += "\" stop-opacity=\"1\"/></linearGradient>";
    }
    p += "</defs>";
    f.y_grid_int(spec.gridlines, top_value);

    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t c = bins.counts[i];
        const double lo = bins.edges[i];
        const double hi = i + 1 < bins.edges.size() ? bins.edges[i + 1] : lo;
        // With ph 200 and a fullest bin of 8, a count of 3 gives 200 * 0.375 = 75 pixels.
        const std::int32_t h = to_px(static_cast<double>(ph) * (static_cast<double>(c) / top_value));
        const std::int32_t x = px_add(LEFT, to_px(static_cast<double>(i) * slot));
        const std::int32_t y = px_add(baseline, -static_cast<std::int64_t>(h));
        p += "<rect data-idx=\"";
        kit::put_uint(p, i);
        p += "\" data-kv-Count=\"";
        kit::put_uint(p, c);
        const kit::TickForm edge_text = bin_form(lo, hi);
        p += "\" data-kv-Min=\"";
        kit::put_tick(p, lo, edge_text);
        p += "\" data-kv-Max=\"";
        kit::put_tick(p, hi, edge_text);
        // An empty bin still gets a rectangle one pixel high, so it keeps an element carrying its
        // hover data.
        put_box(p, x, y, bw, std::max(h, 1));
        p += "\" fill=\"url(#dlxhg";
        kit::put_uint(p, i);
        p += ")\" rx=\"3\" filter=\"url(#dlxhf)\"/>";
        p += "<rect x=\"";
        kit::put_int(p, x);
        p += "\" y=\"";
        kit::put_int(p, y);
        p += "\" width=\"";
        kit::put_int(p, bw);
        p += "\" height=\"3\" fill=\"#ffffff\" fill-opacity=\"0.22\" rx=\"2\"/>";
        if (spec.show_counts && h >= COUNT_LABEL_FROM) {
            // The count stands near the bar's top, where its gradient ends.
            count_label(p, px_add(x, hw), px_add(y, 12), "middle", c,
                        kit::rgb_of(GRADIENTS[gradient_of(i, n)].top, 0xffffff));
        }
    }
    x_edge_labels(p, LEFT, px_add(baseline, 14), slot, n, bins.edges, "#64748b");
    page = std::move(f).html(hover::slots_to_json(spec.hover));
}

}  // namespace tarn::histogram::deluxe
