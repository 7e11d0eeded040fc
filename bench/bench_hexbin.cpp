// The hexbin binning inside the library: `prepare_raw` over a long list of
// normal points on the default 900 x 520 frame, 20 hexagons across.
//
//   tarn_bench_hexbin bins <points>   milliseconds of the binning (best of five)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "services/plot/statistical/hexbin/common.h"

namespace {

using Clock = std::chrono::steady_clock;

// Times the hexagon binning on two columns of normal values drawn from fixed seeds, so repeated
// runs of one build bin the same points. `main` works out the data box once, before any clock
// starts, and the five timed calls share it. The fastest time is printed with the number of bins
// found.
std::vector<double> normal_values(std::size_t n, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::normal_distribution<double> normal(0.0, 1.0);
    std::vector<double> v(n);
    for (double& x : v) x = normal(rng);
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "bins") != 0) {
        std::fprintf(stderr, "usage: tarn_bench_hexbin bins <points>\n");
        return 2;
    }
    const std::size_t n = std::strtoull(argv[2], nullptr, 10);
    const std::vector<double> x = normal_values(n, 1);
    // A second seed keeps y independent of x; the same seed would put every point on the diagonal.
    const std::vector<double> y = normal_values(n, 2);
    const auto [xlo, xhi] = tarn::hexbin::common::extent(x, n);
    const auto [ylo, yhi] = tarn::hexbin::common::extent(y, n);
    // Widens the box by 5% of the range on each side: data from -4 to 4 gives -4.4 to 4.4.
    const double xpad = (xhi - xlo) * 0.05;
    const double ypad = (yhi - ylo) * 0.05;
    const tarn::hexbin::common::DataBox box{xlo - xpad, xhi + xpad, ylo - ypad, yhi + ypad};
    double best = 1e300;
    std::size_t cells = 0;
    for (int r = 0; r < 5; ++r) {
        const auto t0 = Clock::now();
        const auto bins = tarn::hexbin::common::prepare_raw(x, y, 20, 56, 38, 752, 430, box);
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        // Read after the clock has stopped. A result without a value counts as zero cells.
        cells = bins ? bins->bins.size() : 0;
    }
    std::printf("%.3f %zu\n", best, cells);
    return 0;
}
