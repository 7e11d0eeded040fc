// The cluster canvas page of the k-means and DBSCAN charts: the points of each
// cluster packed as 16-bit pixel pairs in base64, drawn by a page script with
// axes, a legend that hides and shows clusters, a nearest-point tooltip and,
// on the k-means page, a cross on each centre and the inertia caption.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::canvas_points {

enum class ClusterPageKind : std::uint8_t { KMeans, Dbscan };

struct ClusterPageInput {
    ClusterPageKind kind = ClusterPageKind::KMeans;
    std::string_view title;  // page title and the bold title on the canvas
    std::string_view x_label, y_label;
    std::span<const double> x, y;  // extents from the whole lists
    std::size_t n = 0;             // points drawn: the first n pairs
    std::span<const std::int32_t> groups;  // group of each of the n points, each below `names.size()`
    std::span<const std::uint32_t> palette;  // empty: the default palette
    std::vector<std::string> names;          // one per group
    std::span<const double> centres;          // k-means: (x, y) per group
    std::string_view caption;                 // k-means: the text at the bottom left of the plot
    std::int32_t width = 0, height = 0;
    bool gridlines = false;
};

// The whole page; takes one page id. The caller has checked that n > 0.
std::string render_cluster_page(const ClusterPageInput& in);

}  // namespace tarn::canvas_points
