// A line the caller places on a finished chart: a segment between two points
// given as fractions of the plot rectangle, a vertical rule, or a polyline
// through data values on the chart's value axis. Everything the line needs is
// written into its script as literal numbers.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarn::apply {

struct TraceLine {
    double x1 = 0.0, y1 = 0.0, x2 = 1.0, y2 = 1.0;
    std::optional<std::string_view> color;  // absent: "#ef4444"
    std::optional<std::string_view> dash;   // "dashed" or "dotted"; anything else is solid
    std::optional<double> width;            // absent: 2
    bool vertical = false;
    // Given: a polyline through these values (fewer than two: nothing drawn).
    std::optional<std::span<const double>> values;
};

std::string apply_trace(std::string page, const TraceLine& line);

}  // namespace tarn::apply
