// Permutation importance of the columns of a training matrix to a ridge model
// fitted on it: for each column, how much the model's score on the same rows
// drops when that column's values are shuffled, over several shuffles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "services/ml/linear/ridge.h"

namespace tarn::ml::model_selection::permutation {

struct Importance {
    double mean;
    double std;  // population deviation of the drops (divisor n_repeats)
};

// Everything a column's shuffles read: the matrix, the targets, the repeats
// and the seed. Column j's repeat r shuffles with a generator started at
// j × 0x9E3779B97F4A7C15 + seed + r, so a column's result depends on nothing
// but the column.
struct Task {
    const std::vector<double>& x;
    std::size_t n_rows;
    std::size_t n_cols;
    std::uint64_t n_repeats;
    std::uint64_t seed;
};

// Regression: the coefficient of determination of the targets against the
// predictions over the first min(n_rows, len(y)) pairs.
Importance permutation_importance_reg(const linear::Ridge& model, const Task& task, const std::vector<double>& y,
                                      double baseline, std::size_t column);
// Classification: the share of the first min(n_rows, len(labels)) rows whose
// predicted label equals their label.
Importance permutation_importance_cls(const linear::RidgeClassifier& model, const Task& task,
                                      const std::vector<std::int32_t>& labels, double baseline, std::size_t column);

// The scores of the unshuffled matrix.
double score_reg(const linear::Ridge& model, const Task& task, const std::vector<double>& y);
double score_cls(const linear::RidgeClassifier& model, const Task& task, const std::vector<std::int32_t>& labels);

// Every column's importance, the columns on the worker pool. Without any
// target every score is 0.0 and no model is consulted.
std::vector<Importance> importances_reg(const linear::Ridge& model, const Task& task, const std::vector<double>& y);
std::vector<Importance> importances_cls(const linear::RidgeClassifier& model, const Task& task,
                                        const std::vector<std::int32_t>& labels);

}  // namespace tarn::ml::model_selection::permutation
