// The kit's shortest number forms, a number at a time, on three kinds of
// values: measured ones of sixteen or seventeen digits (the answers of
// models), decimals of three places (the values of pages) and random bit
// patterns of every exponent. Prints the best nanoseconds a number of the
// JSON float form (write_json_float_signed_exp) and of the positional form
// (write_shortest), one "kind form value" line each.
//
//   tarn_bench_number_text [numbers] [repeats]
#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "kit/numfmt.h"

namespace {

using Clock = std::chrono::steady_clock;

// Best nanoseconds a number of `write` over `values`, each number written
// after the last in one buffer, as the list writers do.
template <class Write>
double best_ns(const std::vector<double>& values, int repeats, Write write) {
    std::vector<char> text(values.size() * (tarn::kit::JSON_FLOAT_ROOM + 1));
    double best = 1e300;
    std::size_t bytes = 0;
    for (int r = 0; r < repeats; ++r) {
        const auto t0 = Clock::now();
        char* p = text.data();
        for (const double v : values) {
            char* end = write(p, v);
            p = end != nullptr ? end : p;
            *p++ = ',';
        }
        best = std::min(best, std::chrono::duration<double, std::nano>(Clock::now() - t0).count());
        bytes = static_cast<std::size_t>(p - text.data());
    }
    if (bytes == 0) std::puts("");  // keeps the text alive
    return best / static_cast<double>(values.size());
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t n = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 400'000;
    const int repeats = argc > 2 ? std::atoi(argv[2]) : 20;
    std::mt19937_64 rng(11);
    std::normal_distribution<double> normal(0.0, 1.5);
    std::vector<double> measured(n), decimals(n), patterns;
    for (double& v : measured) v = normal(rng);
    for (double& v : decimals) v = std::round(normal(rng) * 1e5) / 1e3;
    while (patterns.size() < n)
        if (const double v = std::bit_cast<double>(rng()); std::isfinite(v)) patterns.push_back(v);
    const struct {
        const char* name;
        const std::vector<double>* values;
    } kinds[] = {{"measured", &measured}, {"decimals", &decimals}, {"patterns", &patterns}};
    for (const auto& kind : kinds) {
        std::printf("%s json_float %.1f\n", kind.name, best_ns(*kind.values, repeats, tarn::kit::write_json_float_signed_exp));
        std::printf("%s shortest %.1f\n", kind.name, best_ns(*kind.values, repeats, tarn::kit::write_shortest));
    }
}
