// Speed of the kit's decimal reader (`read_decimal`, and `read_decimal_in`
// on texts within the bytes of their column) on the number columns
// bench_csv.py writes, beside the standard library's `from_chars`: a column of
// integers (7 and 8 digits), one of normally distributed doubles and one of
// uniform doubles in [-1000, 1000), each written as its shortest form (up to
// 17 significant digits, an exponent below 10^-4), and the three side by side
// as a CSV reader meets them.
//
//   tarn_bench_read_decimal [--numbers N] [--runs R]
//
// Prints, per column, the median over R runs (default 9) of the nanoseconds
// a number, both readers, after checking that they agree on every value.

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "kit/numread.h"

namespace {

struct Column {
    std::string name;
    std::string bytes;                         // the texts one after the other, commas between
    std::vector<std::string_view> texts;       // views into `bytes`
};

Column column(std::string name, const std::vector<double>& values, bool integers) {
    Column c{std::move(name), {}, {}};
    std::vector<std::pair<std::size_t, std::size_t>> at;
    char buffer[64];
    for (const double v : values) {
        const auto [end, ec] = integers ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(v))
                                        : std::to_chars(buffer, buffer + sizeof buffer, v);
        at.emplace_back(c.bytes.size(), static_cast<std::size_t>(end - buffer));
        c.bytes.append(buffer, end);
        c.bytes += ',';
    }
    for (const auto& [from, n] : at) c.texts.emplace_back(c.bytes.data() + from, n);
    return c;
}

template <class Read>
double nanoseconds(const Column& c, std::vector<double>& out, int runs, Read read) {
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < c.texts.size(); ++i) read(c.texts[i], out[i]);
        times.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2] / static_cast<double>(c.texts.size());
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t n = 1'000'000;
    int runs = 9;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--numbers") == 0) n = std::strtoull(argv[i + 1], nullptr, 10);
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::atoi(argv[i + 1]);
    }
    std::mt19937_64 rng(7);
    std::normal_distribution<double> normal;
    std::uniform_real_distribution<double> uniform(-1e3, 1e3);
    std::vector<double> ids(n), xs(n), ys(n), mixed;
    for (std::size_t i = 0; i < n; ++i) {
        ids[i] = static_cast<double>(i * 7 + 1000 + (i % 2) * 10'000'000);
        xs[i] = normal(rng);
        ys[i] = uniform(rng);
    }
    // Moved in, never copied: the views point into each column's own bytes.
    std::vector<Column> columns;
    columns.reserve(4);
    columns.push_back(column("integers", ids, true));
    columns.push_back(column("normal", xs, false));
    columns.push_back(column("uniform", ys, false));
    // The three side by side, as the rows of a file give them.
    Column rows{"rows", {}, {}};
    std::vector<std::pair<std::size_t, std::size_t>> at;
    for (std::size_t i = 0; i < n; ++i) {
        for (const Column& c : columns) {
            at.emplace_back(rows.bytes.size(), c.texts[i].size());
            rows.bytes.append(c.texts[i]);
            rows.bytes += c.name == "uniform" ? '\n' : ',';
        }
    }
    for (const auto& [from, size] : at) rows.texts.emplace_back(rows.bytes.data() + from, size);
    columns.push_back(std::move(rows));

    std::printf("%zu numbers a column, median of %d runs, ns a number\n", n, runs);
    for (const Column& c : columns) {
        std::vector<double> ours(c.texts.size()), library(c.texts.size());
        const double kit = nanoseconds(c, ours, runs, [](std::string_view t, double& v) { tarn::kit::read_decimal(t, v); });
        std::vector<double> within(c.texts.size());
        const std::string_view bytes = c.bytes;
        const double kit_in = nanoseconds(c, within, runs, [bytes](std::string_view t, double& v) {
            tarn::kit::read_decimal_in(t, bytes, v);
        });
        const double std_lib = nanoseconds(c, library, runs, [](std::string_view t, double& v) {
            std::from_chars(t.data(), t.data() + t.size(), v);
        });
        for (std::size_t i = 0; i < ours.size(); ++i) {
            if (std::bit_cast<std::uint64_t>(ours[i]) != std::bit_cast<std::uint64_t>(library[i]) ||
                std::bit_cast<std::uint64_t>(within[i]) != std::bit_cast<std::uint64_t>(library[i])) {
                std::fprintf(stderr, "%s: '%.*s' read differently\n", c.name.c_str(), static_cast<int>(c.texts[i].size()),
                             c.texts[i].data());
                return 1;
            }
        }
        std::printf("  %-9s read_decimal %6.2f   read_decimal_in %6.2f   from_chars %6.2f\n", c.name.c_str(), kit,
                    kit_in, std_lib);
    }
}
