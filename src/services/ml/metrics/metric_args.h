// The argument record every named metric receives, and the table of the 37
// metric names. A metric is a pure function of the record: it never fails, and
// degenerate input (empty or unequal lists, one class, zero denominators)
// answers a number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarn::ml::metrics {

enum class Average : std::uint8_t { Binary, Macro, Weighted };

struct MetricArgs {
    std::vector<std::int32_t> y_true_cls;  // y_true clamped to the 32-bit range, truncated
    std::vector<std::int32_t> y_pred_cls;
    std::vector<double> y_true;
    std::vector<double> y_pred;
    std::vector<double> y_score;
    std::vector<double> x;  // n_rows × n_cols, row-major
    std::size_t n_rows = 0;
    std::size_t n_cols = 0;
    std::vector<std::int32_t> labels;  // cluster label of each row of x
    std::vector<std::int32_t> labels_true;
    std::vector<std::int32_t> labels_pred;
    Average average = Average::Binary;
    std::int32_t pos_label = 1;
    double beta = 1.0;
    double alpha = 0.5;
    double eps = 1e-15;
};

using MetricFn = double (*)(const MetricArgs&);
using MetricTable = std::unordered_map<std::string_view, MetricFn>;

// The guard below which a denominator, variance or distance counts as zero.
inline constexpr double TINY = 1e-15;

// Exact names, byte for byte, no aliases. Filled on first use (thread-safe),
// read without locking afterwards.
const MetricTable& metric_table();

}  // namespace tarn::ml::metrics
