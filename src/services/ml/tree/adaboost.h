// AdaBoost: the multi-class SAMME classifier over exact weighted stumps (depth
// 1) or sample-weighted classification trees, and the regressor over
// regression trees fitted on weighted resamples (linear loss, weighted-mean
// prediction).
//
// Each learner is applied to the test rows as soon as it joins the ensemble
// (class scores or weighted sums in learner order), so learners are never
// kept and the learner count is a budget of work, never of memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "services/ml/generators.h"

namespace tarn::ml::tree {

// ln 10^15: the vote of a learner without training error.
inline constexpr double PERFECT_LEARNER = 34.538776394910684;

struct AdaBoostSettings {
    std::uint64_t n_estimators = 50;
    double learning_rate = 1.0;
    std::size_t max_depth = 1;
};

// A decision stump: rows whose value at `feature` is at most `threshold` get
// class `left`, every other row (NaN included) class `right` (class positions).
struct Stump {
    std::size_t feature = 0;
    double threshold = std::numeric_limits<double>::infinity();
    std::uint32_t left = 0;
    std::uint32_t right = 0;
};

// One feature's rows in ascending order of value (NaN last, equal values in
// row order) with the values alongside.
struct SortedFeature {
    std::vector<std::uint32_t> rows;
    std::vector<double> values;
};

std::vector<SortedFeature> sort_features(const double* x, std::size_t n, std::size_t n_features);

// The best weighted stump over the features: each feature's best split by the
// Gini gain of the weighted class totals, the lowest threshold among equal
// gains; across features the strictly largest gain, the lowest feature among
// equals. Without any candidate: feature 0, threshold +∞, both sides class 0.
Stump fit_stump_exact(const std::vector<SortedFeature>& sorted, const std::uint32_t* class_of_row,
                      const std::vector<double>& weights, std::size_t n_classes);

struct AdaBoostClassifier {
    AdaBoostSettings settings;
    std::vector<std::int32_t> classes;  // every label read, distinct, ascending
    std::size_t n_learners = 0;         // learners that joined the ensemble

    // Every test row gets the class with the highest score, the largest label
    // among equals (with no learner, the largest label). Without classes no
    // prediction is made.
    std::vector<std::int32_t> fit_predict(const double* x, std::size_t n, std::size_t n_features,
                                          const std::vector<std::int32_t>& labels, const double* x_test, std::size_t m);
};

struct AdaBoostRegressor {
    AdaBoostSettings settings{50, 1.0, 3};
    std::size_t n_learners = 0;

    // The weighted mean of the trees' predictions per test row: 0.0 for every
    // row when no iteration may run, NaN when iterations ran but no tree joined.
    std::vector<double> fit_predict(const double* x, std::size_t n, std::size_t n_features,
                                    const std::vector<double>& targets, const double* x_test, std::size_t m);
};

// The n rows of one resample in proportion to `weights`, by an alias table,
// one generator draw per row.
std::vector<std::uint32_t> weighted_resample(const std::vector<double>& weights, MixGenerator& gen);

}  // namespace tarn::ml::tree
