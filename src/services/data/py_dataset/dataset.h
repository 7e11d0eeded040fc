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

// Consecutive runs of ceil(count / n) points (at least 1), named "chunk_{i}";
// none for an empty dataset or n = 0.
std::vector<Dataset> into_chunks(const Dataset& d, std::uint64_t n);

}  // namespace tarn::py_dataset
