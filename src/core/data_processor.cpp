/*
 * Shrinks long columns by cutting them into runs of one length and reducing each run to a single
 * number. Both reductions ask bucket_len for the run length; 0 means the input is copied as it is,
 * otherwise the output is sized first and pool tasks fill separate slots of it. The y values go
 * through agg_bucket, which picks the aggregate by name, while x keeps an element of the run.
 */
#include "core/data_processor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/worker_pool.h"

namespace tarn::data_processor {
namespace {

constexpr double INFINITE = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
// Buckets are handed to the pool in groups of about this many values, so
// short buckets do not cost one pool task each.
constexpr std::size_t VALUES_PER_TASK = 16'384;

double agg_mean(std::span<const double> values) {
    if (values.empty()) return NOT_A_NUMBER;
    return agg_sum(values) / static_cast<double>(values.size());
}

// Reads without a check, so the bucket must hold at least one value; for an even length it takes
// the upper middle, index 2 of 4.
double middle(std::span<const double> bucket) { return bucket[bucket.size() / 2]; }

}  // namespace

double agg_sum(std::span<const double> values) {
    // Starting from -0.0 keeps the sign of a bucket holding only -0 values; +0.0 would turn that
    // sum into +0.
    double s = -0.0;
    for (double v : values) s += v;
    return s;
}

namespace {

// `found`, the least (greatest) value of a scan that started at `never`;
// still `never`, it stands for a number only when one is there (an infinity
// of that sign), else the bucket has no value: NaN.
double found_or_nan(std::span<const double> values, double found, double never) {
    if (found != never) return found;
    // Tells {NaN, +inf}, whose minimum really is +inf, from {NaN, NaN}; both leave agg_min's scan
    // at its start value.
    for (double v : values)
        if (!std::isnan(v)) return found;
    return NOT_A_NUMBER;
}

}  // namespace

double agg_min(std::span<const double> values) {
    double m = INFINITE;
    for (double v : values)
        if (v < m) m = v;
    return found_or_nan(values, m, INFINITE);
}

double agg_max(std::span<const double> values) {
    double m = -INFINITE;
    for (double v : values)
        if (v > m) m = v;
    return found_or_nan(values, m, -INFINITE);
}

double agg_first(std::span<const double> values) { return values.empty() ? NOT_A_NUMBER : values.front(); }

double agg_last(std::span<const double> values) { return values.empty() ? NOT_A_NUMBER : values.back(); }

double agg_median(std::span<const double> values) {
    if (values.empty()) return NOT_A_NUMBER;
    std::vector<double> sorted(values.begin(), values.end());
    // A plain a < b is not a valid sort order once NaN is present. Here NaNs tie with each other
    // and follow every number: {4, NaN, 1, 3} sorts to 1, 3, 4, NaN and index 2 gives 4.
    std::stable_sort(sorted.begin(), sorted.end(), [](double a, double b) {
        if (std::isnan(a)) return false;
        return std::isnan(b) || a < b;
    });
    return sorted[sorted.size() / 2];
}

double agg_bucket(std::span<const double> values, std::string_view agg) {
    if (agg == "sum") return agg_sum(values);
    if (agg == "min") return agg_min(values);
    if (agg == "max") return agg_max(values);
    if (agg == "first") return agg_first(values);
    if (agg == "last") return agg_last(values);
    if (agg == "median") return agg_median(values);
    return agg_mean(values);
}

std::size_t bucket_len(std::size_t n, std::size_t max_points) {
    if (max_points == 0 || n <= max_points) return 0;
    // Rounding up keeps the bucket count within the budget: 10 points with a budget of 4 give
    // length 3, hence buckets of 3, 3, 3 and 1.
    return n / max_points + (n % max_points != 0 ? 1 : 0);
}

Downsampled bucket_downsample(std::span<const double> xs, std::span<const double> ys, std::size_t max_points,
                              std::string_view agg) {
    const std::size_t n = std::min(xs.size(), ys.size());
    xs = xs.first(n);
    ys = ys.first(n);
    const std::size_t len = bucket_len(n, max_points);
    if (len == 0) return {{xs.begin(), xs.end()}, {ys.begin(), ys.end()}};

    const std::size_t buckets = core::worker_pool::chunk_count(n, len);
    Downsampled out{std::vector<double>(buckets), std::vector<double>(buckets)};
    // Length 100 gives 163 buckets per task. Above 16,384 the division yields 0, which
    // for_each_chunk would take as one single chunk, so at least 1 is kept.
    const std::size_t per_task = std::max<std::size_t>(1, VALUES_PER_TASK / len);
    core::worker_pool::for_each_chunk(buckets, per_task, [&](std::size_t, std::size_t first, std::size_t last) {
        for (std::size_t b = first; b < last; ++b) {
            const std::size_t begin = b * len;
            // Only the last bucket can be shorter; begin stays below n, so k is at least 1.
            const std::size_t k = std::min(len, n - begin);
            out.xs[b] = middle(xs.subspan(begin, k));
            out.ys[b] = agg_bucket(ys.subspan(begin, k), agg);
        }
    });
    return out;
}

DownsampledMulti bucket_downsample_multi(std::span<const double> xs, std::span<const std::span<const double>> series,
                                         std::size_t max_points, std::string_view agg) {
    const std::size_t n = xs.size();
    const std::size_t len = bucket_len(n, max_points);
    DownsampledMulti out;
    out.series.resize(series.size());
    if (len == 0) {
        out.xs.assign(xs.begin(), xs.end());
        for (std::size_t s = 0; s < series.size(); ++s) out.series[s].assign(series[s].begin(), series[s].end());
        return out;
    }
    out.xs.resize(core::worker_pool::chunk_count(n, len));
    for (std::size_t b = 0; b < out.xs.size(); ++b) {
        const std::size_t begin = b * len;
        out.xs[b] = middle(xs.subspan(begin, std::min(len, n - begin)));
    }
    // With a chunk length of 1 the chunk number is the series index. Each task resizes only its
    // own vector, and the outer one already has its final size, so no lock is needed.
    core::worker_pool::for_each_chunk(series.size(), 1, [&](std::size_t s, std::size_t, std::size_t) {
        const std::span<const double> column = series[s];
        std::vector<double>& result = out.series[s];
        // The count follows this column's own length, so it can differ from out.xs: with length 3,
        // a series of 7 values gives 3 results, an empty one none.
        result.resize(core::worker_pool::chunk_count(column.size(), len));
        for (std::size_t b = 0; b < result.size(); ++b) {
            const std::size_t begin = b * len;
            result[b] = agg_bucket(column.subspan(begin, std::min(len, column.size() - begin)), agg);
        }
    });
    return out;
}

}  // namespace tarn::data_processor
