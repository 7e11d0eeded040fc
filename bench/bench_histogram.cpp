// The histogram family inside the library: binning a long series
// (`compute_bins`), and where a large histogram request spends its time
// (parsing the request text, binning, writing the page).
//
//   tarn_bench_histogram bins <values> <bin count>   milliseconds of compute_bins
//   tarn_bench_histogram split <values>              parse / bins / page, basic and stacked
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/chart_input/parse.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/histogram/build.h"
#include "services/plot/statistical/histogram/common.h"

namespace {

using Clock = std::chrono::steady_clock;

// Times histogram work in two modes chosen by the first argument: binning alone, or each stage of
// a request for three variants. Both modes take their series from the same seeded helper, so a
// given length gives the same values in either. Input is prepared before the clock starts, and
// `best_ms` keeps the fastest repeat. In `split` the parsing stage also fills the spec that the
// binning and page stages read, so it has to run first.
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

std::vector<double> normal_values(std::size_t n) {
    std::mt19937_64 rng(42);
    std::normal_distribution<double> normal(0.0, 1.0);
    std::vector<double> v(n);
    for (double& x : v) x = normal(rng);
    return v;
}

// Writes the values and one colour group for each of them as two arrays of equal length. The
// groups go into the text for every variant, the basic one included, so the three requests differ
// only in the variant name.
std::string request(const std::vector<double>& values, const char* variant) {
    std::string text = "{\"title\":\"bench\",\"variant\":\"";
    text += variant;
    text += "\",\"values\":[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) text += ',';
        tarn::kit::put_shortest(text, values[i]);
    }
    text += "],\"color_groups\":[";
    // The quotes are part of the strings, so they can be appended to the JSON as they are.
    static const char* const GROUPS[] = {"\"a\"", "\"b\"", "\"c\"", "\"d\""};
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) text += ',';
        // The groups repeat in turn, so value 5, counted from zero, falls in "b", and group sizes
        // differ by at most one.
        text += GROUPS[i % 4];
    }
    text += "]}";
    return text;
}

int bins(std::size_t n, std::uint64_t count) {
    const std::vector<double> v = normal_values(n);
    std::uint64_t sink = 0;
    // The first count is added to `sink`, whose last digit is printed below, so the calls have a
    // visible use and cannot be dropped as dead work.
    const double ms = best_ms([&] { sink += tarn::histogram::compute_bins(v, count).counts[0]; }, 7);
    std::printf("compute_bins %zu values, %llu bins: %.2f ms (%llu)\n", n, static_cast<unsigned long long>(count), ms,
                static_cast<unsigned long long>(sink % 10));
    return 0;
}

int split(std::size_t n) {
    const std::vector<double> v = normal_values(n);
    std::printf("split of %zu values (ms): parse, bins, page, whole build\n", n);
    for (const char* variant : {"basic", "stacked", "normalized"}) {
        const std::string text = request(v, variant);
        tarn::histogram::HistogramSpec spec;
        // Parsing and filling the spec are timed as one stage. Each repeat assigns `spec` again,
        // and the one from the last repeat outlives the lambda.
        const double parse = best_ms(
            [&] {
                auto [args, title, opts] = tarn::chart_input::parse_all(text);
                spec = tarn::histogram::fill_spec(std::move(args), std::move(title), opts);
            },
            3);
        const double binning = best_ms([&] { (void)tarn::histogram::compute_bins(spec.values, spec.bins); }, 3);
        std::string page;
        const double render = best_ms(
            [&] {
                // The page is shared by the repeats, so it is emptied first; each repeat then
                // writes one page into an empty string.
                page.clear();
                tarn::histogram::render_histogram_html(page, spec);
            },
            3);
        const double whole = best_ms([&] { (void)tarn::html::page_text(&tarn::histogram::build, text); }, 3);
        std::printf("%-10s %8.2f %8.2f %8.2f %8.2f\n", variant, parse, binning, render, whole);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // `argc` counts the program name too, so two numbers after `bins` make 4. Further arguments
    // are ignored.
    if (argc >= 4 && std::strcmp(argv[1], "bins") == 0) {
        return bins(std::strtoull(argv[2], nullptr, 10), std::strtoull(argv[3], nullptr, 10));
    }
    if (argc >= 3 && std::strcmp(argv[1], "split") == 0) return split(std::strtoull(argv[2], nullptr, 10));
    std::fputs("usage: tarn_bench_histogram bins <values> <bin count> | split <values>\n", stderr);
    return 2;
}
