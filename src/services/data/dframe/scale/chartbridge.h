// Columns of any length reduced to lists short enough for the chart functions:
// consecutive row buckets, each giving its middle x and one aggregate of y.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_processor.h"
#include "services/data/dframe/frame.h"

namespace tarn::dframe::chartbridge {

// x and y as floats, cut to the shorter length and reduced when longer than
// `max_points` (0: no reduction). An unknown column throws the look-up's
// error, x first.
data_processor::Downsampled to_chart_data(const TarnDFrame& f, const std::string& x, const std::string& y,
                                          std::uint64_t max_points, std::string_view agg);

struct ChartSeries {
    std::vector<double> xs;
    std::vector<std::string> names;  // `ys` with repeats dropped, first position kept
    std::vector<std::vector<double>> series;
};

// The x column sets the bucket length; each series keeps its own length.
ChartSeries to_chart_data_multi(const TarnDFrame& f, const std::string& x, const std::vector<std::string>& ys,
                                std::uint64_t max_points, std::string_view agg);

}  // namespace tarn::dframe::chartbridge
