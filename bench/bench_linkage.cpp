// The average-linkage kernel alone, on rows already in memory (no call text):
//   tarn_bench_linkage FILE ROWS COLS REPEATS
// FILE holds ROWS x COLS doubles, row-major, written by bench_dendrogram.py.
// Prints one JSON line: the best wall seconds of REPEATS runs and the root height.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "core/average_linkage.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: tarn_bench_linkage FILE ROWS COLS REPEATS\n");
        return 2;
    }
    const std::size_t rows = std::strtoull(argv[2], nullptr, 10);
    const std::size_t cols = std::strtoull(argv[3], nullptr, 10);
    const int repeats = std::atoi(argv[4]);
    std::vector<double> flat(rows * cols);
    std::ifstream in(argv[1], std::ios::binary);
    in.read(reinterpret_cast<char*>(flat.data()), static_cast<std::streamsize>(flat.size() * sizeof(double)));
    std::vector<std::vector<double>> data(rows);
    for (std::size_t r = 0; r < rows; ++r) data[r].assign(flat.begin() + r * cols, flat.begin() + (r + 1) * cols);
    double best = 1e300;
    double root = 0;
    for (int k = 0; k < repeats; ++k) {
        const auto t0 = std::chrono::steady_clock::now();
        const std::vector<tarn::core::LinkageMerge> merges = tarn::core::average_linkage(data);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        root = merges.empty() ? 0 : merges.back().height;
    }
    std::printf("{\"seconds\":%.6f,\"root_height\":%.17g}\n", best, root);
    return 0;
}
