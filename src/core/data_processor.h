// Reduces long (x, y) columns to a point budget: consecutive buckets of equal
// length, each replaced by its middle x and one aggregate of its y values.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace tarn::data_processor {

// Aggregators by name. "min" and "max" skip NaN; a bucket without a number
// (empty, or NaN only) gives NaN for them, −0 for "sum" when empty, NaN for
// every other name: the reductions never form an empty bucket, and a direct
// caller gets a value instead of a read past the end.
double agg_sum(std::span<const double> values);
double agg_min(std::span<const double> values);
double agg_max(std::span<const double> values);
double agg_first(std::span<const double> values);
double agg_last(std::span<const double> values);
// Element ⌊k / 2⌋ of the sorted bucket (the upper middle for even k); NaN
// sorts after every number.
double agg_median(std::span<const double> values);

// "sum", "min", "max", "first", "last", "median" (exact bytes, case-sensitive);
// every other name, "mean" included, gives the mean.
double agg_bucket(std::span<const double> values, std::string_view agg);

// Bucket length for n points and a budget: ⌈n / max_points⌉, 0 for no reduction
// (a budget of 0, or n within it).
std::size_t bucket_len(std::size_t n, std::size_t max_points);

struct Downsampled {
    std::vector<double> xs;
    std::vector<double> ys;
};

// Both columns cut to the shorter length, then reduced when longer than the
// budget.
Downsampled bucket_downsample(std::span<const double> xs, std::span<const double> ys, std::size_t max_points,
                              std::string_view agg);

struct DownsampledMulti {
    std::vector<double> xs;
    std::vector<std::vector<double>> series;
};

// The x column sets the bucket length; each series is cut into runs of that
// length over its own length.
DownsampledMulti bucket_downsample_multi(std::span<const double> xs, std::span<const std::span<const double>> series,
                                         std::size_t max_points, std::string_view agg);

}  // namespace tarn::data_processor
