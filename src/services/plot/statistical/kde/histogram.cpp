/*
 * Draws bars and a density line per series on one y axis. The estimate supplies the series, range
 * and curves; each series is then reduced to bar heights and a curve of unit area, so the two are
 * comparable. All series must be reduced before the frame opens, because the tallest bar or curve
 * point of any of them sets the y scale. Bars, lines and the frame's closing part are then
 * appended to the same page in that order.
 */
#include "services/plot/statistical/kde/histogram.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/gaussian_kernel.h"
#include "services/plot/statistical/common/palette.h"
#include "services/plot/statistical/kde/frame.h"

namespace tarn::kde::histogram {
namespace {

constexpr std::int64_t FEWEST_BINS = 10;
// Each series holds one counter and one height per bin and every bar is
// written: a request's `bins` (also one a joint plot forwards) stays bounded.
constexpr std::int64_t MOST_BINS = 10'000;

struct SeriesBars {
    std::vector<double> heights;  // per bin, in density units
    std::vector<double> curve;    // the curve scaled to unit area
};

// The comparison is made while the number is still signed, so a negative request gives 10 and
// never turns into a huge size. A request of 3 gives 10, 12 stays 12 and 50,000 gives 10,000.
std::size_t bin_count(std::int64_t requested) {
    if (requested <= FEWEST_BINS) return FEWEST_BINS;
    return static_cast<std::size_t>(std::min(requested, MOST_BINS));
}

SeriesBars bars_of(std::span<const double> values, std::span<const double> d, std::span<const double> xs, double lo,
                   double span, std::size_t bins) {
    SeriesBars out;
    const double area = curve_area(d, xs);
    out.curve.reserve(d.size());
    // The area is held at 1e-12 or more, so a curve of zeros stays zero here.
    for (double v : d) out.curve.push_back(v / area);

    const double width = span > 1e-12 ? span : 1e-12;
    const double bin_width = width / static_cast<double>(bins);
    const double per_unit = static_cast<double>(bins) / width;
    std::vector<std::uint64_t> counts(bins, 0);
    for (double v : values) {
        if (!std::isfinite(v)) continue;
        // With lo 20, span 40 and 10 bins, per_unit is 0.25: the value 33 lies at 3.25 and counts
        // in bin 3.
        const std::int64_t j = kit::sat_i64((v - lo) * per_unit);
        // Keeps the write inside the counters whatever index the scaling gives.
        if (j >= 0 && static_cast<std::uint64_t>(j) < bins) ++counts[static_cast<std::size_t>(j)];
    }
    // Values that are not finite still count in the whole: the bars of such a
    // series sum to less than unit area.
    const double whole = static_cast<double>(values.empty() ? 1 : values.size());
    out.heights.reserve(bins);
    // With 8 of 32 values in a bin 4 wide, the height is 8 / (32 * 4) = 0.0625, and height times
    // width gives back the quarter of the values.
    for (std::uint64_t count : counts) out.heights.push_back(static_cast<double>(count) / (whole * bin_width));
    return out;
}

}  // namespace

std::string render(const KdeSpec& spec) {
    const std::optional<Curves> c = estimate(spec, 60);
    if (!c) return {};
    const std::size_t bins = bin_count(spec.bins);
    std::vector<SeriesBars> series_bars;
    series_bars.reserve(c->series.size());
    double ymax = 0.0;
    for (std::size_t s = 0; s < c->series.size(); ++s) {
        series_bars.push_back(bars_of(c->series[s].values, c->curves[s], c->xs, c->lo, c->span, bins));
        for (double h : series_bars.back().heights) ymax = std::max(ymax, h);
        for (double p : series_bars.back().curve)
            if (p > ymax) ymax = p;
    }
    // Held above zero because bar heights and the frame's y mapping divide by it.
    ymax = tarn::common::density_divisor(ymax);

    const FrameStyle style{94, LevelOrder::ScaleFirst, reserve_for(28, bins + c->xs.size(), c->series.size(), 18096)};
    DensityFrame f = open_frame(spec, *c, ymax, spec.y_label, style);
    std::string& page = f.page();
    const double pw = static_cast<double>(f.frame.plot_width);
    const double ph = static_cast<double>(f.frame.plot_height);
    const double bin_px = pw * (c->span / static_cast<double>(bins)) / c->span;
    // The gap is taken off the right of each bar. Ten bins over 644 pixels are 64.4 wide, leaving
    // 3.86 free and a bar of 60.54. Very narrow bins still get a bar of 0.5, which can then reach
    // into the next one.
    const double gap = std::max(0.06 * bin_px, 1.0);
    std::string bar_width;
    kit::put_f2(bar_width, std::max(bin_px - gap, 0.5));
    const char* opacity = c->series.size() == 1 ? "0.45" : "0.32";

    for (std::size_t s = 0; s < series_bars.size(); ++s) {
        std::string colour;
        kit::put_hex_color(colour, tarn::common::palette_color(spec.palette, s));
        open_series_group(page, s);
        for (std::size_t j = 0; j < bins; ++j) {
            const double bar_height = series_bars[s].heights[j] / ymax * ph;
            page += "<rect x=\"";
            kit::put_f2(page, static_cast<double>(f.frame.left) + static_cast<double>(j) * bin_px);
            page += "\" y=\"";
            kit::put_f2(page, f.baseline() - bar_height);
            page += "\" width=\"";
            page += bar_width;
            page += "\" height=\"";
            kit::put_f2(page, bar_height);
            page += "\" fill=\"";
            page += colour;
            page += "\" fill-opacity=\"";
            page += opacity;
            page += "\" rx=\"1\"/>";
        }
        page += "</g>";
    }
    // A second pass, since SVG paints in document order: every line must follow the bars of all
    // series to stay visible over them.
    for (std::size_t s = 0; s < series_bars.size(); ++s) {
        page += "<polyline points=\"";
        put_points(page, f, c->xs, series_bars[s].curve);
        page += "\" fill=\"none\" stroke=\"";
        kit::put_hex_color(page, tarn::common::palette_color(spec.palette, s));
        page += "\" stroke-width=\"2.4\" stroke-linejoin=\"round\"/>";
    }
    return close_frame(std::move(f), spec, c->series);
}

}  // namespace tarn::kde::histogram
