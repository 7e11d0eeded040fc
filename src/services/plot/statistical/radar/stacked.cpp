/*
 * Turns the series into nested polygons of running totals. Both scale and draw accumulate through
 * add_series, so the largest total that sets the outer ring is built from the same sums as the
 * layers.
 */
#include "services/plot/statistical/radar/stacked.h"

#include <algorithm>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/value_floor.h"

namespace tarn::radar::stacked {

namespace {

// Adds series s to the running totals (one per axis).
void add_series(std::vector<double>& totals, const RadarSeries& s) {
    // A short series leaves the remaining axes at their totals, and values beyond the last axis
    // are ignored.
    const std::size_t n = std::min(totals.size(), s.values.size());
    for (std::size_t k = 0; k < n; ++k) {
        if (s.values[k] > 0) totals[k] += s.values[k];
    }
}

}  // namespace

double scale(const RadarSpec& spec, double radius) {
    std::vector<double> totals(spec.axes.size(), 0.0);
    for (const RadarSeries& s : spec.series) add_series(totals, s);
    double top = 0.0;
    for (const double t : totals) top = std::max(top, t);
    return tarn::common::floored_top(top, 0.0, 1.0, radius);
}

void draw(std::string& svg, const RadarSpec& spec, const common::RadarLayout& l) {
    const std::size_t m = l.axis_count;
    std::vector<double> totals(m, 0.0);
    std::vector<std::vector<common::Point>> layers(spec.series.size());
    for (std::size_t s = 0; s < spec.series.size(); ++s) {
        // Adding before placing makes each polygon the outer edge of its layer: {3, -1} then {2,
        // 4} give outlines {3, 0} and {5, 4}.
        add_series(totals, spec.series[s]);
        layers[s].resize(m);
        for (std::size_t k = 0; k < m; ++k) {
            layers[s][k] = common::on_axis(l, k, std::min(totals[k] / l.scale, 1.0) * l.radius);
        }
    }
    const std::string f = kit::fmt_f2(std::min(0.95, std::max(0.25, 1.7 * spec.fill_opacity / 255.0)));
    // Totals never fall, so a layer lies within the next one; painted in ascending order, the
    // larger polygons would cover the smaller. The test before the decrement keeps the unsigned
    // index from wrapping.
    for (std::size_t s = layers.size(); s-- > 0;) {
        common::open_group(svg, s);
        common::polygon_pts(svg, layers[s]);
        common::put_template(
            svg, R"( fill="#{c}" fill-opacity="{a}" stroke="#{c}" stroke-width="1.5" stroke-linejoin="round"/>)",
            common::colour_hex(spec, s), f);
        svg += "</g>";
    }
}

}  // namespace tarn::radar::stacked
