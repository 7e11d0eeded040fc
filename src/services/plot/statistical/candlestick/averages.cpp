/*
 * Turns an average series into the pixel points of a curve and writes the curve's path attribute;
 * `average` must hold at least `p.count` values, because it is indexed without a size test.
 */
#include "services/plot/statistical/candlestick/averages.h"

namespace tarn::candlestick::common {

std::vector<tarn::common::CurvePoint> average_points(const Prepared& p, const std::vector<double>& average) {
    std::vector<tarn::common::CurvePoint> points;
    points.reserve(p.count);
    for (std::size_t i = 0; i < p.count; ++i) points.emplace_back(p.x_of(i), p.y_of(average[i]));
    return points;
}

void curve_d(std::string& svg, const std::vector<tarn::common::CurvePoint>& points, double tension) {
    svg += R"( d=")";
    tarn::common::catmull_rom_path(svg, points, tension);
    svg += '"';
}

}  // namespace tarn::candlestick::common
