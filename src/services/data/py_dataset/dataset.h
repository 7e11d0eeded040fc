// `Dataset`: one named list of labelled values, never changed once built.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarn::py_dataset {

struct DataPoint {
    std::string label;
    double value = 0.0;
};

struct Dataset {
    std::string name;
    std::vector<DataPoint> points;
};

// Point j holds values[j] and labels[j], or the empty label where `labels`
// is shorter; labels past the values are ignored. Named "dataset".
Dataset from_list(const std::vector<double>& values, const std::vector<std::string>& labels);

// Summary statistics from the shared parallel kernels: min and max pass over
// NaN, the sum holds every value, mean = sum / count, std_dev the sample
// deviation around that mean (0 for fewer than two). A list without a number
// (empty, or NaN only) has min, max, mean and std_dev NaN; its count and sum
// stand.
struct Stats {
    double min = 0.0;
    double max = 0.0;
    double mean = 0.0;
    double std_dev = 0.0;
    double sum = 0.0;
    std::uint64_t count = 0;
};
Stats par_stats(const Dataset& d);

// Consecutive runs of ceil(count / n) points (at least 1), named "chunk_{i}";
// none for an empty dataset or n = 0.
std::vector<Dataset> into_chunks(const Dataset& d, std::uint64_t n);

}  // namespace tarn::py_dataset
