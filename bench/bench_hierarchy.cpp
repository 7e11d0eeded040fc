// The squarified tile layout alone, without a request or a page: the layout
// of n values into a 1092 x 478 area (the area of a 1100 x 520 treemap with a
// title), best of a few repeats. The values are those of the Python driver:
// value i is 1 + (i * 7919 mod 1000) / 10. Prints the milliseconds.
//
//   tarn_bench_hierarchy [n] [repeats]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "services/plot/statistical/treemap/common.h"

int main(int argc, char** argv) {
    const long n = argc > 1 ? std::atol(argv[1]) : 2000;
    const int repeats = argc > 2 ? std::atoi(argv[2]) : 20;
    std::vector<double> values(static_cast<std::size_t>(std::max(n, 0L)));
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = 1.0 + static_cast<double>((i * 7919) % 1000) / 10.0;
    double best = 1e300;
    std::size_t kept = 0;
    for (int r = 0; r < repeats; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        const auto tiles = tarn::treemap::common::squarify_into(values, {4, 38, 1092, 478});
        const auto t1 = std::chrono::steady_clock::now();
        kept += tiles.size();
        best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::printf("%.4f %zu\n", best, kept);
    return 0;
}
