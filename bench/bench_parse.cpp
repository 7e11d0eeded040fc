// Throughput of the chart request reader on a large request of labels and
// values (the shape the Python layer sends for big bar and line charts).
//
//   tarn_bench_parse [request.json] [repeats]
//
// Without a file it generates a request of about 10 MB (300,000 labels and
// values). Prints the best of `repeats` runs, in MB/s, for `parse_all` and for
// the non-finite clean-up step alone. Link it with the library's allocator
// (mimalloc), as the module is, or allocation dominates the numbers.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "services/plot/chart_input/parse.h"

namespace {

std::string generate_request(std::size_t points) {
    std::mt19937_64 rng(42);
    std::normal_distribution<double> dist(0.0, 1000.0);
    std::string text = "{\"title\":\"Benchmark\",\"labels\":[";
    for (std::size_t i = 0; i < points; ++i) {
        if (i) text += ',';
        text += "\"item_" + std::to_string(i) + "\"";
    }
    text += "],\"values\":[";
    char buf[32];
    for (std::size_t i = 0; i < points; ++i) {
        if (i) text += ',';
        auto res = std::to_chars(buf, buf + sizeof buf, dist(rng));
        text.append(buf, res.ptr);
    }
    text += "],\"width\":900,\"height\":500}";
    return text;
}

template <class F>
double best_seconds(int repeats, F&& run) {
    double best = 1e30;
    for (int i = 0; i < repeats; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        run();
        auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    std::string text;
    if (argc > 1 && std::string(argv[1]) != "-") {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", argv[1]);
            return 1;
        }
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
        text = generate_request(300000);
    }
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    const double mb = static_cast<double>(text.size()) / 1e6;

    std::size_t items = 0;
    const double parse_s = best_seconds(repeats, [&] {
        auto req = tarn::chart_input::parse_all(text);
        items = (req.args.values ? req.args.values->size() : 0) + (req.args.labels ? req.args.labels->size() : 0);
    });
    std::size_t cleaned = 0;
    const double clean_s =
        best_seconds(repeats, [&] { cleaned += tarn::chart_input::sanitize_non_finite_json(text).size(); });

    std::printf("request: %.2f MB, %zu labels and values read (%zu bytes cleaned)\n", mb, items, cleaned);
    std::printf("parse_all:                %8.1f MB/s  (%.2f ms)\n", mb / parse_s, parse_s * 1e3);
    std::printf("sanitize_non_finite_json: %8.1f MB/s  (%.2f ms)\n", mb / clean_s, clean_s * 1e3);
    return 0;
}
