/*
 * Converts each curve to pixel points once, then draws the area and the outline from those same
 * points so that their edges coincide. The area is written first because later SVG elements paint
 * over earlier ones.
 */
#include "services/plot/statistical/kde/areas.h"

#include <algorithm>
#include <utility>

#include "kit/numfmt.h"
#include "services/plot/statistical/common/palette.h"

namespace tarn::kde {

void put_filled_curves(DensityFrame& f, const KdeSpec& spec, std::span<const double> xs,
                       std::span<const std::vector<double>> curves, double fill_opacity) {
    std::string& page = f.page();
    const double base = f.baseline();
    std::vector<std::pair<double, double>> points;
    for (std::size_t s = 0; s < curves.size(); ++s) {
        std::string colour;
        kit::put_hex_color(colour, tarn::common::palette_color(spec.palette, s));
        // Stops at the shorter of grid and curve, so neither is read past its end.
        const std::size_t m = std::min(xs.size(), curves[s].size());
        points.clear();
        for (std::size_t i = 0; i < m; ++i) points.emplace_back(f.px(xs[i]), f.py(curves[s][i]));

        open_series_group(page, s);
        // An empty curve has no front or back point to close the area with. It still gets its
        // group and an empty polyline, so group numbers stay in step with the series.
        if (spec.filled && !points.empty()) {
            // The path starts and ends on the baseline: points (10,50) and (20,30) over a baseline
            // of 100 run 10,100 to 10,50 to 20,30 to 20,100 and close.
            page += "<path d=\"M";
            kit::put_f2(page, points.front().first);
            page += ',';
            kit::put_f2(page, base);
            for (const auto& [x, y] : points) {
                page += " L";
                kit::put_f2(page, x);
                page += ',';
                kit::put_f2(page, y);
            }
            page += " L";
            kit::put_f2(page, points.back().first);
            page += ',';
            kit::put_f2(page, base);
            page += " Z\" fill=\"";
            page += colour;
            page += "\" fill-opacity=\"";
            kit::put_f2(page, fill_opacity);
            page += "\"/>";
        }
        page += "<polyline points=\"";
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (i > 0) page += ' ';
            kit::put_f2(page, points[i].first);
            page += ',';
            kit::put_f2(page, points[i].second);
        }
        page += "\" fill=\"none\" stroke=\"";
        page += colour;
        page += "\" stroke-width=\"2\" stroke-linejoin=\"round\"/></g>";
    }
}

}  // namespace tarn::kde
