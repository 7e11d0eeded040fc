// The DBSCAN charts: `build_dbscan_chart` clusters a 2-D point cloud with the
// grid engine and draws it on the cluster canvas page (one colour per cluster,
// noise apart, a clickable legend, a caption with the cluster and noise
// counts); `build_dbscan_chart_3d` clusters three coordinates with the rows
// engine and shows them on the 3D page.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "services/plot/html/page.h"

namespace tarn::chart_input {
class Request;
}

namespace tarn::scatter {

// The canvas page of labelled points: group g < n_clusters is cluster g,
// every other label goes to the noise group (the last). The first
// min(len x, len y, len labels) points are drawn; none gives the empty text.
std::string render_dbscan_canvas(std::string_view title, std::span<const double> x, std::span<const double> y,
                                 std::span<const std::int32_t> labels, std::size_t n_clusters,
                                 std::span<const std::uint32_t> palette, std::string_view x_label,
                                 std::string_view y_label, std::int32_t width, std::int32_t height, bool gridlines);

html::Page build_dbscan_chart(chart_input::Request& request);
html::Page build_dbscan_chart_3d(chart_input::Request& request);

}  // namespace tarn::scatter
