/*
 * Bins the values, sums the counts into running shares and draws them as one closed, filled path
 * with hover rectangles on top. The shares are turned into pixel heights once, and both the path
 * and the rectangles read the same xs and heights, so they line up. The frame is begun only after
 * both early returns, which keeps the promise that nothing is taken or written for an empty chart.
 */
#include "services/plot/statistical/histogram/cumulative.h"

#include <algorithm>

#include "kit/numfmt.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/histogram/common.h"

namespace tarn::histogram::cumulative {
namespace {

// The plot's left margin; the 76 taken off the width below is this 56 plus 20 on the right, and
// the 82 off the height is TOP plus 46 underneath.
constexpr std::int32_t LEFT = 56;
constexpr std::int32_t TOP = 36;

}  // namespace

void render(std::string& page, const HistogramSpec& spec) {
    if (spec.values.empty()) return;
    const HistogramBins bins = compute_bins(spec.values, spec.bins);
    const std::size_t n = bins.counts.size();
    if (n == 0) return;

    std::uint64_t total = 0;
    for (std::uint64_t c : bins.counts) total += c;
    // Shares are taken of the counted values, not of the series length, so NaN entries do not keep
    // the staircase from reaching 1.
    const double total_f = static_cast<double>(std::max<std::uint64_t>(total, 1));

    const std::int32_t pw = px_add(spec.width, -76);
    const std::int32_t ph = px_add(spec.height, -82);
    const std::int32_t baseline = px_add(TOP, ph);
    const double slot = static_cast<double>(pw) / static_cast<double>(n);

    std::vector<double> share(n);
    std::vector<std::int32_t> xs(n + 1);
    std::vector<std::int32_t> heights(n);
    double running = 0.0;
    // Counts 1, 2, 1 give the shares 0.25, 0.75, 1, and with ph 200 the heights 50, 150, 200.
    for (std::size_t j = 0; j < n; ++j) {
        running += static_cast<double>(bins.counts[j]) / total_f;
        share[j] = running;
        heights[j] = to_px(static_cast<double>(ph) * running);
    }
    // One position more than there are bins: step_tops reads xs[j + 1], and xs[n] closes the path
    // at the right.
    for (std::size_t j = 0; j <= n; ++j) xs[j] = px_add(LEFT, to_px(static_cast<double>(j) * slot));
    auto step_top = [&](std::size_t j) { return px_add(baseline, -static_cast<std::int64_t>(heights[j])); };

    common::Frame f = common::Frame::begin(spec.title, spec.width, spec.height, LEFT, TOP, pw, ph, n * 240 + 16048);
    std::string& p = f.page;
    open_chart(p, spec, LEFT, pw);
    y_fifth_ticks(p, spec.gridlines, LEFT, TOP, pw, ph, 1.0);
    axes_and_titles(p, spec, LEFT, TOP, pw, ph);

    std::string color;
    kit::put_hex_color(color, spec.color);
    p += "<path d=\"M ";
    kit::put_int(p, LEFT);
    p += ' ';
    kit::put_int(p, baseline);
    step_tops(p, xs, heights, baseline, " L ");
    p += " L ";
    kit::put_int(p, xs[n]);
    p += ' ';
    kit::put_int(p, baseline);
    p += " Z\" fill=\"";
    p += color;
    p += "\" fill-opacity=\"";
    put_opacity(p, spec.opacity);
    p += "\" stroke=\"";
    p += color;
    p += "\" stroke-width=\"1.6\" stroke-linejoin=\"miter\"/>";

    // Every bin's upper edge in one form, told apart from its neighbours'.
    const kit::TickForm edge_text = edge_form(bins.edges, n, 1);
    for (std::size_t j = 0; j < n; ++j) {
        // The width is the difference of two truncated edges, so neighbouring rectangles meet
        // exactly: a slot of 10.5 gives widths 10, 11, 10, 11.
        const std::int64_t w =
            static_cast<std::int64_t>(to_px(static_cast<double>(j + 1) * slot)) - to_px(static_cast<double>(j) * slot);
        p += "<rect data-idx=\"";
        kit::put_uint(p, j);
        p += "\" data-series=\"0\" data-lbl=\"&#8804; ";
        kit::put_tick(p, bins.edges[j + 1], edge_text);
        p += "\" data-kv-Cumulative=\"";
        kit::put_f2(p, share[j]);
        p += "\" data-kv-Count=\"";
        kit::put_uint(p, bins.counts[j]);
        put_box(p, xs[j], step_top(j), kit::clamp_i32(std::max<std::int64_t>(w, 1)), heights[j]);
        // A transparent fill still receives the pointer in SVG, which a fill of "none" would not
        // by default.
        p += "\" fill=\"transparent\" stroke=\"none\"/>";
    }

    x_edge_labels(p, LEFT, px_add(baseline, 14), slot, n, bins.edges, "#6b7280");
    // This consumes the frame, and `p` refers into it, so nothing may be appended after this line.
    page = std::move(f).html(hover::slots_to_json(spec.hover));
}

}  // namespace tarn::histogram::cumulative
