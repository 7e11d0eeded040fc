// The meshes inside the library, without their pages:
//
//   tarn_bench_meshes extract <n>   `extract_isosurface` over an n x n x n grid on
//                                   [-1, 1]^3 of the field 1 - r^2 at the level
//                                   0.5 (a sphere), the volume bench_3d_maps.py
//                                   hands to scikit-image's `marching_cubes`
//   tarn_bench_meshes tubes <n>     `streamtube_mesh` of n samples on a grid in a
//                                   swirl (as bench_3d_maps.py draws them)
//
// Each prints the milliseconds of the best of seven runs and the triangles.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "services/plot/statistical/_3d/isosurface.h"
#include "services/plot/statistical/_3d/streamtube.h"

namespace {

using Clock = std::chrono::steady_clock;

template <class Make>
void report(Make make) {
    double best = 1e300;
    std::size_t triangles = 0;
    for (int r = 0; r < 7; ++r) {
        const auto t0 = Clock::now();
        const tarn::_3d::MeshArrays mesh = make();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        triangles = mesh.indices.size() / 3;
    }
    std::printf("%.3f %zu\n", best, triangles);
}

std::vector<double> spaced(std::size_t n) {
    std::vector<double> axis(n);
    for (std::size_t i = 0; i < n; ++i)
        axis[i] = n < 2 ? 0.0 : -1.0 + 2.0 * static_cast<double>(i) / static_cast<double>(n - 1);
    return axis;
}

}  // namespace

int main(int argc, char** argv) {
    const bool extract = argc == 3 && std::strcmp(argv[1], "extract") == 0;
    const bool tubes = argc == 3 && std::strcmp(argv[1], "tubes") == 0;
    if (!extract && !tubes) {
        std::fprintf(stderr, "usage: tarn_bench_meshes extract|tubes <n>\n");
        return 2;
    }
    const std::size_t n = std::strtoull(argv[2], nullptr, 10);
    if (extract) {
        const std::vector<double> axis = spaced(n);
        std::vector<double> field(n * n * n);
        for (std::size_t k = 0; k < n; ++k)
            for (std::size_t j = 0; j < n; ++j)
                for (std::size_t i = 0; i < n; ++i)
                    field[i + n * (j + n * k)] = 1.0 - (axis[i] * axis[i] + axis[j] * axis[j] + axis[k] * axis[k]);
        report([&] { return tarn::_3d::extract_isosurface(axis, axis, axis, field, 0.5); });
        return 0;
    }
    // n samples on a grid of about n^(1/3) a side in the swirl (-y, x, 0.3 + 0.2 z).
    std::size_t side = 1;
    while (side * side * side < n) ++side;
    const std::vector<double> axis = spaced(side);
    tarn::_3d::FieldSamples samples;
    for (std::size_t s = 0; s < n; ++s) {
        const double x = axis[s / (side * side)], y = axis[(s / side) % side], z = axis[s % side];
        samples.x.push_back(x);
        samples.y.push_back(y);
        samples.z.push_back(z);
        samples.u.push_back(-y);
        samples.v.push_back(x);
        samples.w.push_back(0.3 + 0.2 * z);
    }
    report([&] { return tarn::_3d::streamtube_mesh(samples, std::nullopt, std::nullopt); });
    return 0;
}
