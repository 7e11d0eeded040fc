/*
 * Ranks the series by the sum of their values, then writes one group each in that order, all with
 * one shared opacity.
 */
#include "services/plot/statistical/radar/filled.h"

#include <algorithm>

#include "kit/numfmt.h"

namespace tarn::radar::filled {

void draw(std::string& svg, const RadarSpec& spec, const common::RadarLayout& l) {
    const std::size_t n = spec.series.size();
    // The plain sum of every value, also past the axes, negative ones and NaN.
    std::vector<double> sums(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        for (const double v : spec.series[i].values) sums[i] += v;
    }
    const std::vector<std::size_t> order = common::descending_order(sums);
    // A fill_opacity of 85 gives 1.5 * 85 / 255 = 0.50; 0 is raised to 0.18 and 255 lowered to
    // 0.85.
    const std::string f = kit::fmt_f2(std::min(0.85, std::max(0.18, 1.5 * spec.fill_opacity / 255.0)));
    // i is the series' own index, not its rank, so group number and colour stay the same whatever
    // the order.
    for (const std::size_t i : order) {
        common::open_group(svg, i);
        common::polygon_pts(svg, common::series_points(spec.series, i, l));
        common::put_template(svg, R"( fill="#{c}" fill-opacity="{a}" stroke="none"/>)", common::colour_hex(spec, i), f);
        svg += "</g>";
    }
}

}  // namespace tarn::radar::filled
