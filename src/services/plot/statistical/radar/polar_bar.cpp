/*
 * Draws the wedges of the grouped polar bars, one SVG group per series and inside it one path per
 * axis with a positive value. The angles are split first by axis and then by series, while the
 * value sets only the radius, so the wedges of one axis stand side by side and never overlap.
 */
#include "services/plot/statistical/radar/polar_bar.h"

#include <algorithm>
#include <cmath>

#include "kit/numfmt.h"

namespace tarn::radar::polar_bar {

void draw(std::string& svg, const RadarSpec& spec, const common::RadarLayout& l) {
    const std::size_t m = l.axis_count;
    const std::size_t n = spec.series.size();
    const double sector = 0.78 * 6.283185307179586 / static_cast<double>(m);
    const double w = sector / static_cast<double>(n);
    // The default opacity byte 50 gives 1.6 * 50 / 255 = 0.31, which the lower bound lifts to
    // 0.35.
    const std::string f = kit::fmt_f2(std::min(0.95, std::max(0.35, 1.6 * spec.fill_opacity / 255.0)));
    const std::string centre = [&] {
        std::string c = "<path d=\"M ";
        kit::put_f2(c, l.cx);
        c += ' ';
        kit::put_f2(c, l.cy);
        c += " L ";
        return c;
    }();
    for (std::size_t s = 0; s < n; ++s) {
        const std::vector<double>& values = spec.series[s].values;
        const std::string c = common::colour_hex(spec, s);
        common::open_group(svg, s);
        for (std::size_t k = 0; k < m; ++k) {
            // A missing, negative or NaN value counts as 0 and draws no wedge.
            const double v = k < values.size() && values[k] > 0 ? values[k] : 0.0;
            const double q = std::min(v / l.scale, 1.0);
            if (q <= 0) continue;
            const double r = q * l.radius;
            // Series run clockwise, centred on the axis: with 6 axes and 3 series w is 15.6
            // degrees, so the wedges sit at +15.6, 0 and -15.6 degrees from it.
            const double theta = common::axis_angle(k, m) - (static_cast<double>(s) * w + w / 2 - sector / 2);
            const double a1 = theta - w / 2;
            const double a2 = theta + w / 2;
            svg += centre;
            kit::put_f2(svg, l.cx + r * std::cos(a1));
            svg += ' ';
            kit::put_f2(svg, l.cy - r * std::sin(a1));
            svg += " A ";
            kit::put_f2(svg, r);
            svg += ' ';
            kit::put_f2(svg, r);
            // Sweep flag 0 fits the rise from a1 to a2, since y is subtracted and angles grow
            // counter-clockwise.
            svg += " 0 0 0 ";
            kit::put_f2(svg, l.cx + r * std::cos(a2));
            svg += ' ';
            kit::put_f2(svg, l.cy - r * std::sin(a2));
            svg += " Z\"";
            common::put_template(svg, R"( fill="#{c}" fill-opacity="{a}" stroke="#{c}" stroke-width="1"/>)", c, f);
        }
        svg += "</g>";
    }
}

}  // namespace tarn::radar::polar_bar
