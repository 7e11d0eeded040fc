// Smooth average lines over the candles: a trailing moving average of the
// closes as pixel points and as the path data of a Catmull-Rom curve.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "services/plot/statistical/candlestick/prepared.h"
#include "services/plot/statistical/common/curves.h"

namespace tarn::candlestick::common {

// (x of candle i, y of the average at i) for every candle.
std::vector<tarn::common::CurvePoint> average_points(const Prepared& prepared, const std::vector<double>& average);

// ` d="…"`: the curve through `points` with `tension` (empty for fewer than
// two points).
void curve_d(std::string& svg, const std::vector<tarn::common::CurvePoint>& points, double tension);

}  // namespace tarn::candlestick::common
