// Throughput of the chart request reader, beside the reader as it stood before
// its fast paths and, when the library is there, simdjson's parse of the same
// bytes (Debian libsimdjson-dev, a reference of what this machine can do).
//
//   tarn_bench_parse [--runs N] [request.json ...]
//
// Without a file it generates a request of about 10 MB (300,000 labels and
// values). For each file it prints the median of N runs (default 7), in MB/s:
// `parse_all`, the previous reader, simdjson's DOM parse, and the non-finite
// clean-up step alone. Link it with the library's allocator (mimalloc), as the
// module is, or allocation dominates the numbers.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "oracle/previous_reader.h"
#include "services/plot/chart_input/parse.h"

#if defined(TARN_BENCH_SIMDJSON)
#include <simdjson.h>
#endif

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
double median_seconds(int runs, F&& run) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        run();
        auto t1 = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double>(t1 - t0).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void report(const char* what, double mb, double seconds) {
    std::printf("  %-26s %8.1f MB/s  (%.2f ms)\n", what, mb / seconds, seconds * 1e3);
}

int bench_one(const std::string& name, const std::string& text, int runs) {
    const double mb = static_cast<double>(text.size()) / 1e6;
    std::printf("%s: %.2f MB\n", name.c_str(), mb);

    std::size_t items = 0;
    report("parse_all", mb, median_seconds(runs, [&] {
               auto req = tarn::chart_input::parse_all(text);
               items =
                   (req.args.values ? req.args.values->size() : 0) + (req.args.labels ? req.args.labels->size() : 0);
           }));
    report("previous reader", mb, median_seconds(runs, [&] {
               tarn::chart_input::ChartRequest req;
               tarn::json::Error error;
               if (!tarn::oracle::read_request(text, req, error)) std::exit(2);
           }));
#if defined(TARN_BENCH_SIMDJSON)
    {
        const simdjson::padded_string padded(text);
        simdjson::dom::parser parser;
        report("simdjson (DOM)", mb, median_seconds(runs, [&] {
                   if (parser.parse(padded).error()) std::exit(3);
               }));
    }
#else
    std::printf("  %-26s (not built: install libsimdjson-dev)\n", "simdjson (DOM)");
#endif
    std::size_t cleaned = 0;
    report("sanitize_non_finite_json", mb,
           median_seconds(runs, [&] { cleaned += tarn::chart_input::sanitize_non_finite_json(text).size(); }));
    std::printf("  (%zu labels and values read)\n", items);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 7;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::max(5, std::atoi(argv[++i]));
        else files.emplace_back(argv[i]);
    }
    if (files.empty()) return bench_one("generated request", generate_request(300000), runs);
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", file.c_str());
            return 1;
        }
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (bench_one(file, text, runs) != 0) return 1;
    }
    return 0;
}
