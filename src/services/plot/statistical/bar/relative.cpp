/*
 * Builds the chart in two passes over the series. The first sums the positive and the negative
 * values of each category separately; the second divides each value by the total of its own side
 * and stacks the shares outward from zero. The totals must be complete before the first segment is
 * written, and both passes skip values that are not finite, so these affect neither totals nor
 * stacks.
 */
#include "services/plot/statistical/bar/relative.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/html/hover_json.h"
#include "services/plot/statistical/bar/series_frame.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/common/series_axes.h"
#include "services/plot/statistical/common/svg_attr.h"

namespace tarn::bar::relative {
namespace {

using series_frame::attr_px;
using series_frame::px;

constexpr std::uint64_t BYTES_PER_SEGMENT = 220;

}  // namespace

std::string render(const BarSpec& spec) {
    const std::size_t n = spec.labels.size();
    if (n == 0 || spec.series.empty()) return {};
    // Series beyond this count are left out of the totals too, so the shares relate to the drawn
    // series alone.
    const std::size_t count = series_that_fit(spec.series.size(), n);

    std::vector<double> pos(n, 0.0);
    std::vector<double> neg(n, 0.0);
    for (std::size_t s = 0; s < count; ++s) {
        const std::vector<double>& values = spec.series[s].second;
        const std::size_t m = std::min(n, values.size());
        for (std::size_t i = 0; i < m; ++i) {
            const double v = values[i];
            if (!std::isfinite(v)) continue;
            (v >= 0 ? pos[i] : neg[i]) += v;
        }
    }
    // A single category with a negative total gives the whole chart the -100..100 axis.
    const bool signed_axis = std::any_of(neg.begin(), neg.end(), [](double v) { return v < 0; });
    const double lo = signed_axis ? -100.0 : 0.0;
    const double span = 100.0 - lo;

    common::Frame f = series_frame::open(spec, std::int64_t{spec.width} - 216, std::int64_t{spec.height} - 94,
                                         kit::sat_mul_u64(n, count), BYTES_PER_SEGMENT, count);
    // With a plot 300 pixels high and a signed axis, 50 per cent lies at 50 / 200 * 300 = 75, and
    // zero at 150.
    const std::int32_t ph = f.plot_height;
    // Per-cent position u, in pixels from the plot top.
    const auto y_of = [&](double u) { return px((100.0 - u) / span * ph); };

    common::value_levels(f, 5, lo, span, spec.gridlines);
    common::axes_block(f, spec.x_label, spec.y_label);

    // Without negative values the span is 100, which puts the zero line at the plot's bottom.
    const std::int64_t y0 = std::int64_t{f.top} + px(ph * (100.0 / span));
    f.page += "<line";
    attr_px(f.page, "x1", f.left);
    attr_px(f.page, "y1", y0);
    attr_px(f.page, "x2", std::int64_t{f.left} + f.plot_width);
    attr_px(f.page, "y2", y0);
    f.page += " stroke=\"#94a3b8\" stroke-width=\"1\"/>";

    const double slot = f.plot_width / static_cast<double>(n);
    const std::int64_t bw = px((1.0 - spec.bar_gap) * slot);
    const std::int64_t hw = bw / 2;
    const std::int64_t caption_y = std::int64_t{f.top} + ph + 16;
    const bool fitted = series_frame::fit_captions(f, spec, slot);
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t cx = series_frame::centre(f, slot, i);
        double cp = 0.0;
        double cn = 0.0;
        for (std::size_t s = 0; s < count; ++s) {
            const double v = series_frame::value_at(spec.series[s], i);
            if (!std::isfinite(v)) continue;
            // Values 3 and 1 give 75 and 25. Dividing by the absolute total keeps a negative share
            // negative, and the 1e-9 floor turns a zero in an all-zero category into 0 instead of
            // NaN.
            const double share =
                v >= 0 ? v / std::max(pos[i], 1e-9) * 100.0 : v / std::max(std::fabs(neg[i]), 1e-9) * 100.0;
            double lower = 0.0;
            double upper = 0.0;
            // Shares of -25 and then -75 span -25..0 and -100..-25.
            if (share >= 0) {
                lower = cp;
                upper = cp + share;
                cp = upper;
            } else {
                upper = cn;
                lower = cn + share;
                cn = lower;
            }
            const std::int64_t top_px = y_of(upper);
            f.page += "<rect";
            // Category 2, series 1 of 3 gets 2 * 3 + 1 = 7; a skipped value leaves its number
            // unused.
            common::attr_index(f.page, "data-idx", kit::sat_add_u64(kit::sat_mul_u64(i, count), s));
            common::attr_index(f.page, "data-series", s);
            attr_px(f.page, "x", cx - hw);
            attr_px(f.page, "y", std::int64_t{f.top} + top_px);
            attr_px(f.page, "width", bw);
            // Measured between two converted edges, so stacked neighbours meet on the same pixel;
            // a zero share still gets one pixel.
            attr_px(f.page, "height", std::max<std::int64_t>(y_of(lower) - top_px, 1));
            if (spec.corner_radius > 0) common::attr_i(f.page, "rx", spec.corner_radius);
            common::attr_color(f.page, "fill", common::palette_color(spec.palette, s));
            f.page += " stroke=\"#fff\" stroke-width=\"0.5\"";
            series_frame::attr_series_label(f.page, spec.series[s].first, spec.labels[i]);
            f.page += " data-v=\"";
            // Smaller shares keep an empty text; negative ones are written without their sign.
            if (std::fabs(share) >= 1) {
                // Whole per cents, an exact half going to the even neighbour.
                kit::put_fixed0(f.page, std::fabs(share));
                f.page += '%';
            }
            f.page += "\"/>";
        }
        series_frame::caption(f.page, cx, caption_y, spec.labels[i], fitted);
    }
    return series_frame::close(std::move(f), spec, count, true, hover::slots_to_json(spec.hover));
}

}  // namespace tarn::bar::relative
