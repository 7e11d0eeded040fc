// The shared statistics kernels on one long column, read from a file of raw
// 64-bit floats (so the driver times NumPy on the very same array).
//
//   tarn_bench_kernels <file> [repeats]
// prints the pool's worker count and the best milliseconds of stats_par,
// std_dev_par and find_minmax, one "name value" line each.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/dispatch.h"
#include "core/minmax.h"
#include "core/worker_pool.h"

namespace {

using Clock = std::chrono::steady_clock;

template <class F>
double best_ms(F f, int repeats) {
    double best = 1e300;
    for (int r = 0; r < repeats; ++r) {
        const auto t0 = Clock::now();
        f();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tarn_bench_kernels <file of float64> [repeats]\n");
        return 2;
    }
    std::FILE* f = std::fopen(argv[1], "rb");
    if (f == nullptr) return 2;
    std::vector<double> values;
    double buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, sizeof(double), 4096, f)) > 0) values.insert(values.end(), buffer, buffer + got);
    std::fclose(f);
    const int repeats = argc > 2 ? std::atoi(argv[2]) : 7;

    volatile double sink = 0;
    const double stats_ms = best_ms([&] { sink = sink + tarn::dispatch::stats_par(values).sum; }, repeats);
    const double mean = tarn::dispatch::stats_par(values).sum / static_cast<double>(values.size());
    const double std_ms = best_ms([&] { sink = sink + tarn::dispatch::std_dev_par(values, mean); }, repeats);
    const double minmax_ms = best_ms([&] { sink = sink + tarn::simd_ops::find_minmax(values).max; }, repeats);
    std::printf("workers %zu\nvalues %zu\nstats_par %.4f\nstd_dev_par %.4f\nfind_minmax %.4f\n",
                tarn::core::worker_pool::worker_count(), values.size(), stats_ms, std_ms, minmax_ms);
    return 0;
}
