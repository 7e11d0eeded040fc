// Gradient boosting of binned regression trees: squared-error boosting for
// numeric targets, and multinomial log-loss boosting with one tree per class
// and stage (Newton leaf values) for class labels. No random element: a
// request always gives the same answer.
//
// Each stage's trees are applied to the test rows as soon as they are grown
// (each test score receives its trees in stage order), so no tree outlives its
// stage and the stage count is a budget of work, never of memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarn::ml::tree {

struct BoostingSettings {
    std::uint64_t n_estimators = 100;
    double learning_rate = 0.1;
    std::size_t max_depth = 3;
    std::size_t min_samples_split = 2;
    std::size_t min_samples_leaf = 1;
};

struct GradientBoostingRegressor {
    BoostingSettings settings;
    double init = 0.0;  // the mean of every target read

    // `targets` holds at least n values; all of them enter the initial mean.
    std::vector<double> fit_predict(const double* x, std::size_t n, std::size_t n_features,
                                    const std::vector<double>& targets, const double* x_test, std::size_t m);
};

struct GradientBoostingClassifier {
    BoostingSettings settings;
    std::vector<std::int32_t> classes;  // every label read, distinct, ascending
    std::vector<double> init_scores;    // ln of each class's share of the labels

    // Every test row gets the class of its largest score, the largest label
    // among equals (and when every score is NaN). Without classes no
    // prediction is made.
    std::vector<std::int32_t> fit_predict(const double* x, std::size_t n, std::size_t n_features,
                                          const std::vector<std::int32_t>& labels, const double* x_test, std::size_t m);
};

}  // namespace tarn::ml::tree
