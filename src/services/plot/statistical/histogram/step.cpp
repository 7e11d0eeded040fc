/*
 * Draws the bin counts as a single filled staircase and lays one invisible rectangle per bin over
 * it for hovering. The boundaries and heights are first rounded to pixels in xs and heights, and
 * both the path and the rectangles read those arrays, so the hover areas match the visible steps.
 * The path is written before the rectangles, because later SVG elements lie on top and receive the
 * pointer.
 */
#include "services/plot/statistical/histogram/step.h"

#include <algorithm>

#include "kit/numfmt.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/histogram/common.h"

namespace tarn::histogram::step {
namespace {

constexpr std::int32_t LEFT = 52;
constexpr std::int32_t TOP = 36;
// Thinnest outline drawn. The spec's default width of 1 is raised to this, while the demo's 2 is
// kept.
constexpr double MIN_OUTLINE = 1.5;

}  // namespace

void render(std::string& page, const HistogramSpec& spec) {
    if (spec.values.empty()) return;
    const HistogramBins bins = compute_bins(spec.values, spec.bins);
    const std::size_t n = bins.counts.size();
    if (n == 0) return;

    const std::uint64_t largest = largest_count(bins.counts);
    const double top_value = static_cast<double>(largest);

    const std::int32_t pw = px_add(spec.width, -72);
    const std::int32_t ph = px_add(spec.height, -82);
    const std::int32_t baseline = px_add(TOP, ph);
    const double slot = static_cast<double>(pw) / static_cast<double>(n);
    // At least one pixel, so that a bin in a very crowded plot can still be hovered.
    const std::int32_t hit_w = std::max(to_px(slot), 1);

    std::vector<std::int32_t> xs(n + 1);
    std::vector<std::int32_t> heights(n);
    // Each boundary is computed from j and not by adding rounded widths, so rounding errors do not
    // pile up. At the default width pw is 788. With 10 bins a slot is 78.8, boundary 5 lies at 52
    // + 394 = 446 and the last one at 840.
    for (std::size_t j = 0; j <= n; ++j) xs[j] = px_add(LEFT, to_px(static_cast<double>(j) * slot));
    for (std::size_t j = 0; j < n; ++j) {
        heights[j] = to_px(static_cast<double>(ph) * (static_cast<double>(bins.counts[j]) / top_value));
    }
    auto step_top = [&](std::size_t j) { return px_add(baseline, -static_cast<std::int64_t>(heights[j])); };

    common::Frame f = common::Frame::begin(spec.title, spec.width, spec.height, LEFT, TOP, pw, ph, n * 320 + 16048);
    std::string& p = f.page;
    open_chart(p, spec, LEFT, pw);
    f.y_grid_int(spec.gridlines, top_value);
    axes_and_titles(p, spec, LEFT, TOP, pw, ph);

    std::string color;
    kit::put_hex_color(color, spec.color);
    p += "<path fill=\"";
    p += color;
    p += "\" fill-opacity=\"0.18\" stroke=\"";
    p += color;
    p += "\" stroke-width=\"";
    // Written as a comparison so that a NaN width also ends up at the minimum.
    kit::put_f2(p, spec.stroke_width > MIN_OUTLINE ? spec.stroke_width : MIN_OUTLINE);
    // The outline starts on the axis at the left, follows the tops, returns to the axis at the
    // right and closes. Without the two axis points the fill would not reach down to the baseline.
    p += "\" stroke-linejoin=\"miter\" d=\"M";
    kit::put_int(p, LEFT);
    p += ' ';
    kit::put_int(p, baseline);
    step_tops(p, xs, heights, baseline, " L");
    p += " L";
    kit::put_int(p, px_add(LEFT, pw));
    p += ' ';
    kit::put_int(p, baseline);
    p += " Z\"/>";

    for (std::size_t j = 0; j < n; ++j) {
        p += "<rect data-idx=\"";
        kit::put_uint(p, j);
        p += "\" data-series=\"0\" data-lbl=\"";
        put_range(p, bins.edges[j], bins.edges[j + 1]);
        p += "\" data-kv-Count=\"";
        kit::put_uint(p, bins.counts[j]);
        put_box(p, xs[j], step_top(j), hit_w, heights[j]);
        // A transparent fill still catches the pointer, which a fill of none would not do by
        // default.
        p += "\" fill=\"transparent\"/>";
    }

    x_edge_labels(p, LEFT, px_add(baseline, 14), slot, n, bins.edges, "#6b7280");
    page = std::move(f).html(hover::slots_to_json(spec.hover));
}

}  // namespace tarn::histogram::step
