/*
 * Bins the values and lays the bars on their side: bins run down the page from the lowest values
 * at the top, and counts run to the right. The count axis is drawn first, then the bars, then the
 * bin edges as labels on the left. Bars and edge labels both derive their y from the same band
 * height, which keeps each label level with the border between two bars.
 */
#include "services/plot/statistical/histogram/horizontal.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/common/svg_ticks.h"
#include "services/plot/statistical/histogram/common.h"

namespace tarn::histogram::horizontal {
namespace {

constexpr std::int32_t LEFT = 78;
constexpr std::int32_t TOP = 36;
// The count ends 4 pixels inside the bar's right end, so a bar needs this much length to hold the
// digits.
constexpr std::int32_t COUNT_LABEL_FROM = 23;  // bars shorter than this carry no count

}  // namespace

void render(std::string& page, const HistogramSpec& spec) {
    if (spec.values.empty()) return;
    const HistogramBins bins = compute_bins(spec.values, spec.bins);
    const std::size_t n = bins.counts.size();
    if (n == 0) return;

    // No floor is needed for the division below: bins exist only when there is a finite value, and
    // each finite value is counted in some bin, so the largest count is at least 1.
    const std::uint64_t largest = largest_count(bins.counts);
    const double top_value = static_cast<double>(largest);

    const std::int32_t pw = px_add(spec.width, -102);
    const std::int32_t ph = px_add(spec.height, -82);
    const std::int32_t bottom = px_add(TOP, ph);
    const double band = static_cast<double>(ph) / static_cast<double>(n);
    // bar_width serves for the thickness here, with the band as its slot; a dense chart still gets
    // bars one pixel thick.
    const std::int32_t th = bar_width(band, spec.gap);

    common::Frame f = common::Frame::begin(spec.title, spec.width, spec.height, LEFT, TOP, pw, ph, n * 240 + 16048);
    std::string& p = f.page;
    open_chart(p, spec, LEFT, pw);
    const kit::TickForm form = common::x_tick_form(0.0, top_value, 5);
    // Fifths of the largest count: with pw 500 and a largest count of 7, i = 2 stands 200 right of
    // LEFT and reads 2.8. The gridline at i = 0 is left out because the axis stands there.
    for (int i = 0; i <= 5; ++i) {
        const double frac = static_cast<double>(i) / 5.0;
        const std::int32_t x = px_add(LEFT, to_px(static_cast<double>(pw) * frac));
        if (i >= 1) common::svg_vgrid_vis(p, x, TOP, bottom, spec.gridlines);
        common::svg_tick_x(p, x, px_add(bottom, 14), frac * top_value, form);
    }
    axes_and_titles(p, spec, LEFT, TOP, pw, ph);

    std::string color;
    kit::put_hex_color(color, spec.color);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t c = bins.counts[i];
        const double lo = bins.edges[i];
        const double hi = i + 1 < bins.edges.size() ? bins.edges[i + 1] : lo;
        // Relative to the fullest bin, which spans all of pw. An empty bin gets width 0, which SVG
        // does not paint, so its band stays blank.
        const std::int32_t w = to_px(static_cast<double>(pw) * (static_cast<double>(c) / top_value));
        const std::int32_t y = px_add(TOP, to_px(static_cast<double>(i) * band));
        p += "<rect data-idx=\"";
        kit::put_uint(p, i);
        p += "\" data-series=\"0\" data-lbl=\"";
        put_range(p, lo, hi);
        p += "\" data-kv-Count=\"";
        kit::put_uint(p, c);
        put_box(p, LEFT, y, w, th);
        bar_fill(p, color, spec.opacity);
        if (spec.show_counts && w >= COUNT_LABEL_FROM) {
            count_label(p, px_add(px_add(LEFT, w), -4), px_add(px_add(y, th / 2), 3), "end", c,
                        shown_fill(spec.color, spec.opacity));
        }
    }

    // Edge labels down the left side, every k-th edge.
    const std::uint64_t step =
        std::max<std::uint64_t>(kit::sat_u64(std::ceil(static_cast<double>(n) / 10.0)), 1);
    // The form is chosen from the labelled edges only, so it must be given the same step as the
    // loop below. 25 bins give 2.5, rounded up to a step of 3, and labels at 0, 3, ... 24.
    const kit::TickForm edge_text = edge_form(bins.edges, n, step);
    for (std::uint64_t j = 0; j <= n; j += step) {
        const double v = labelled_edge(bins.edges, j);
        p += "<text x=\"";
        kit::put_int(p, LEFT - 6);
        p += "\" y=\"";
        // The 4 pixels lower the text baseline so that the digits are roughly centred on the edge.
        kit::put_int(p, px_add(px_add(TOP, to_px(static_cast<double>(j) * band)), 4));
        p += "\" text-anchor=\"end\" font-family=\"Arial,sans-serif\" font-size=\"9\" fill=\"#6b7280\" "
             "class=\"tw-yt\">";
        kit::put_tick(p, v, edge_text);
        p += "</text>";
    }
    page = std::move(f).html(hover::slots_to_json(spec.hover));
}

}  // namespace tarn::histogram::horizontal
