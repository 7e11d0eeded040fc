// Fold scores of ridge models on k-fold splits: the coefficient of
// determination of a ridge regression, or the accuracy of a ridge classifier,
// fitted on the fold's training rows and scored on its test rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "services/ml/linear/ridge.h"
#include "services/ml/model_selection/split.h"

namespace tarn::ml::model_selection::cross_val {

// The rows of a row-major matrix with p columns at `indices`, in that order.
std::vector<double> copy_rows(const std::vector<double>& x, std::size_t p, std::span<const std::uint64_t> indices);

template <class T>
std::vector<T> copy_at(const std::vector<T>& values, std::span<const std::uint64_t> indices) {
    std::vector<T> out;
    out.reserve(indices.size());
    for (std::uint64_t i : indices) out.push_back(values[i]);
    return out;
}

// A ridge regression (penalty `alpha`, intercept fitted) on the training
// copy, scored on the test copy by the coefficient of determination; 0.0
// without test rows. With `prepared`, the normal equations of that training
// copy, the fit solves them instead of forming them again.
double ridge_fold_score(const std::vector<double>& train_x, std::size_t n_train, const std::vector<double>& train_y,
                        const std::vector<double>& test_x, std::size_t n_test, const std::vector<double>& test_y,
                        std::size_t p, double alpha, const linear::NormalEquations* prepared = nullptr);

// The regression fold score of one fold of x (n × p) and its targets.
double cross_val_score_reg(const std::vector<double>& x, std::size_t p, const std::vector<double>& y,
                           const split::Fold& fold, double alpha);

// The share of test rows whose class, as a ridge classifier fitted on the
// training rows predicts it, equals their label; 0.0 without test rows.
double cross_val_score_cls(const std::vector<double>& x, std::size_t p, const std::vector<std::int32_t>& labels,
                           const split::Fold& fold, double alpha);

// The k fold scores of the rows of x (n × p) split with `seed`, in fold order.
// The folds are scored on the worker pool, each taken from the one shuffled
// order as it is scored. Without rows every fold is empty and scores 0.0.
std::vector<double> fold_scores_reg(const std::vector<double>& x, std::size_t n, std::size_t p,
                                    const std::vector<double>& y, std::uint64_t k, std::uint64_t seed, double alpha);
std::vector<double> fold_scores_cls(const std::vector<double>& x, std::size_t n, std::size_t p,
                                    const std::vector<std::int32_t>& labels, std::uint64_t k, std::uint64_t seed,
                                    double alpha);

}  // namespace tarn::ml::model_selection::cross_val
