// Where a large box-plot or violin request spends its time inside the
// library: parsing the request text, grouping and sorting (the statistics),
// and writing the page. Prints one line of milliseconds per family.
//
//   tarn_bench_distributions [groups] [values per group]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "kit/numfmt.h"
#include "services/plot/chart_input/parse.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/box/box_stats.h"
#include "services/plot/statistical/box/category_groups.h"
#include "services/plot/statistical/boxplot/build.h"
#include "services/plot/statistical/violin/build.h"
#include "services/plot/statistical/violin/groups.h"
#include "services/plot/statistical/violin/render_violin_html.h"

namespace {

using Clock = std::chrono::steady_clock;

// Builds a synthetic request and times its stages for a box plot and then for a violin: parsing,
// grouping with statistics, rendering, and the whole entry from text to page. Each block in `main`
// parses once more outside the clock to get the spec that the later stages share. Rendering takes
// the spec rather than grouped values, and the page time printed is the render time less the
// statistics time. The fastest of three repeats is kept, which drops runs slowed by other load.
template <class F>
double best_ms(F f, int repeats = 3) {
    double best = 1e300;
    for (int r = 0; r < repeats; ++r) {
        const auto t0 = Clock::now();
        f();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    return best;
}

// Labels and values are parallel arrays. Both pairs of loops go group by group, so position g *
// per_group + i holds the label and the value of the same item: with 3 values per group, position
// 4 is item 1 of group 1. The fixed seed makes repeated calls with the same sizes draw the same
// values.
std::string request(int groups, int per_group, const char* variant) {
    std::mt19937_64 rng(42);
    std::string text = "{\"title\":\"bench\",\"variant\":\"";
    text += variant;
    text += "\",\"labels\":[";
    for (int g = 0; g < groups; ++g) {
        for (int i = 0; i < per_group; ++i) {
            // False just for the very first element, so the comma also appears where a new group
            // starts (g = 1, i = 0).
            if (g || i) text += ',';
            text += "\"group " + std::to_string(g) + "\"";
        }
    }
    text += "],\"values\":[";
    for (int g = 0; g < groups; ++g) {
        // Group g is centred on 10 + g with a spread of 1 + g / 4, so group 4 has mean 14 and
        // standard deviation 2.
        std::normal_distribution<double> normal(10.0 + g, 1.0 + g / 4.0);
        for (int i = 0; i < per_group; ++i) {
            if (g || i) text += ',';
            tarn::kit::put_shortest(text, normal(rng));
        }
    }
    text += "]}";
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const int groups = argc > 1 ? std::atoi(argv[1]) : 10;
    const int per_group = argc > 2 ? std::atoi(argv[2]) : 100'000;
    std::printf("%d groups x %d values\n", groups, per_group);

    {
        const std::string text = request(groups, per_group, "basic");
        const double parse = best_ms([&] { (void)tarn::chart_input::parse_all(text); });
        auto [args, title, opts] = tarn::chart_input::parse_all(text);
        const tarn::boxplot::BoxplotSpec spec = tarn::boxplot::fill_spec(args, title, opts);
        // Grouping sits inside the clock, so each repeat starts from the ungrouped spec and the
        // figure covers both grouping and the per-group statistics.
        const double statistics = best_ms([&] {
            tarn::box::Categories c = tarn::box::group_values(spec.labels, spec.values);
            for (const auto& g : c.groups) (void)tarn::box::compute_box(g);
        });
        std::string page;
        const double render = best_ms([&] { tarn::boxplot::render_boxplot_html(page, spec); });
        // Starts from the raw text again, so this time overlaps the stages above and is not a
        // further stage to add to them.
        const double whole = best_ms([&] { (void)tarn::html::page_text(&tarn::boxplot::build, text); });
        // The page figure is the difference of two separate best times: 120 ms of rendering and 45
        // ms of statistics print as 75. Sizes are in units of a million bytes.
        std::printf(
            "box plot: request %.1f MB; parsing %.1f ms; grouping and sorting %.1f ms; page %.1f ms; "
            "whole entry %.1f ms; page %.2f MB\n",
            text.size() / 1e6, parse, statistics, render - statistics, whole, page.size() / 1e6);
    }
    {
        const std::string text = request(groups, per_group, "box");
        const double parse = best_ms([&] { (void)tarn::chart_input::parse_all(text); });
        auto [args, title, opts] = tarn::chart_input::parse_all(text);
        const tarn::violin::ViolinSpec spec = tarn::violin::fill_spec(args, title, opts);
        const double statistics = best_ms([&] { (void)tarn::violin::group_data(spec.labels, spec.values); });
        std::string page;
        const double render = best_ms([&] { page = tarn::violin::render_violin_html(spec); });
        const double whole = best_ms([&] { (void)tarn::html::page_text(&tarn::violin::build, text); });
        std::printf(
            "violin:   request %.1f MB; parsing %.1f ms; grouping and sorting %.1f ms; densities and page "
            "%.1f ms; whole entry %.1f ms; page %.2f MB\n",
            text.size() / 1e6, parse, statistics, render - statistics, whole, page.size() / 1e6);
    }
    return 0;
}
