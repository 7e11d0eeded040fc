// What the charts that turn every point into one small closed shape (cones,
// voxels) share: how many shapes the mesh page can number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarn::_3d {

// The page numbers vertices in 32 bits.
inline constexpr std::uint64_t MOST_MESH_VERTICES = 2'147'483'647;

// How many of `points` shapes of `vertices_each` vertices the page can number:
// all of them, or the first that fit, with a line on standard error naming
// `chart`.
std::size_t shapes_that_fit(std::size_t points, std::size_t vertices_each, std::string_view chart);

}  // namespace tarn::_3d
