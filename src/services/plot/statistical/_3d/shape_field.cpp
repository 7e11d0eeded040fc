/*
 * Caps a shape count by whole-number division, so no shape is cut partway.
 */
#include "services/plot/statistical/_3d/shape_field.h"

#include <cstdio>

namespace tarn::_3d {

std::size_t shapes_that_fit(std::size_t points, std::size_t vertices_each, std::string_view chart) {
    // `vertices_each` must not be zero; 8 vertices each allow 268435455 shapes.
    const std::uint64_t most = MOST_MESH_VERTICES / vertices_each;
    if (points <= most) return points;
    std::fprintf(stderr, "tarnwick: %.*s limited to its first %llu of %zu points\n", static_cast<int>(chart.size()),
                 chart.data(), static_cast<unsigned long long>(most), points);
    return static_cast<std::size_t>(most);
}

}  // namespace tarn::_3d
