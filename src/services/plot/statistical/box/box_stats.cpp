#include "services/plot/statistical/box/box_stats.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/worker_pool.h"
#include "services/ml/sorting.h"

namespace tarn::box {
namespace {

// Quantile p of a sorted, non-empty list by linear interpolation between the
// two neighbours around position p * (n - 1).
double quantile(const std::vector<double>& s, double p) {
    const double pos = p * static_cast<double>(s.size() - 1);
    const std::size_t lo = static_cast<std::size_t>(std::floor(pos));
    const std::size_t hi = std::min(static_cast<std::size_t>(std::ceil(pos)), s.size() - 1);
    if (lo == hi) return s[lo];
    return s[lo] + (pos - static_cast<double>(lo)) * (s[hi] - s[lo]);
}

}  // namespace

BoxStats compute_box(std::span<const double> values) {
    std::vector<double> s;
    s.reserve(values.size());
    bool zeros = false;
    for (double v : values) {
        if (!std::isfinite(v)) continue;
        s.push_back(v);
        zeros |= v == 0.0;
    }
    std::vector<bool> zero_signs;
    if (zeros)
        for (double v : s)
            if (v == 0.0) zero_signs.push_back(std::signbit(v));
    BoxStats b;
    if (s.empty()) return b;
    // The order of a stable sort, so 0.0 and -0.0 keep their input order and
    // the mean below adds the same values in the same order for any
    // permutation of distinct values. Zeros are the only finite values that
    // compare equal and differ, so any sort (the shared one is a good deal
    // faster on large groups than comparing) followed by the zeros' signs in
    // input order gives it.
    ml::sorting::sort_ascending(s);
    if (!zero_signs.empty()) {
        auto zeros = std::lower_bound(s.begin(), s.end(), 0.0);
        for (const bool negative : zero_signs) *zeros++ = negative ? -0.0 : 0.0;
    }

    b.n = s.size();
    b.q1 = quantile(s, 0.25);
    b.median = quantile(s, 0.5);
    b.q3 = quantile(s, 0.75);

    const double reach = (b.q3 - b.q1) * WHISKER_REACH;
    const double lower_fence = b.q1 - reach;
    const double upper_fence = reach + b.q3;

    // The values are sorted, so the outliers are those before the first
    // value inside the fences and those after the last one.
    const auto inside = std::find_if(s.begin(), s.end(), [&](double v) { return v >= lower_fence; });
    const auto past = std::find_if(s.rbegin(), s.rend(), [&](double v) { return v <= upper_fence; }).base();
    b.whisker_lo = inside != s.end() ? std::min(b.q1, *inside) : b.q1;
    b.whisker_hi = past != s.begin() ? std::max(b.q3, *(past - 1)) : b.q3;
    b.outliers.assign(s.begin(), inside);
    b.outliers.insert(b.outliers.end(), std::max(inside, past), s.end());

    double sum = -0.0;
    for (double v : s) sum += v;
    b.mean = sum / static_cast<double>(b.n);
    return b;
}

std::vector<BoxStats> compute_boxes(std::span<const std::span<const double>> groups) {
    // Below this many values in all, the pool costs more than it saves.
    constexpr std::size_t PARALLEL_FROM = 1 << 16;
    std::vector<BoxStats> stats(groups.size());
    std::size_t total = 0;
    for (const std::span<const double> g : groups) total += g.size();
    if (groups.size() < 2 || total < PARALLEL_FROM) {
        for (std::size_t i = 0; i < groups.size(); ++i) stats[i] = compute_box(groups[i]);
        return stats;
    }
    core::worker_pool::for_each_chunk(groups.size(), 1, [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) stats[i] = compute_box(groups[i]);
    });
    return stats;
}

}  // namespace tarn::box
