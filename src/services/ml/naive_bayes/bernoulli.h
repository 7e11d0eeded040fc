// Bernoulli naive Bayes: a feature is present when its value is above
// `binarize` (a value equal to it, or NaN, is absent), in training and in
// prediction alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "services/ml/naive_bayes/class_scores.h"

namespace tarn::ml::naive_bayes {

struct BernoulliNB {
    double alpha = 1.0;
    double binarize = 0.0;
    ClassIndex index;
    std::size_t n_features = 0;
    std::vector<double> log_priors;         // per fitted class
    std::vector<double> feature_log_probs;  // per fitted class and feature: ln q
    std::vector<double> absent_log_probs;   // ln(1 − q)

    // Exact counts: serial or in pieces on the pool from 8,192 rows alike.
    void fit(const double* x, std::size_t n, std::size_t p, const std::vector<std::int32_t>& labels);
    std::vector<std::int32_t> predict(const double* x, std::size_t rows) const;
};

}  // namespace tarn::ml::naive_bayes
