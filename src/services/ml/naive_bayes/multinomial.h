// Multinomial naive Bayes: feature values taken as counts, smoothed by `alpha`.
// Negative values and a zero `alpha` are not refused; the NaN or infinite log
// probabilities they may give enter the scores as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "services/ml/naive_bayes/class_scores.h"

namespace tarn::ml::naive_bayes {

struct MultinomialNB {
    double alpha = 1.0;
    ClassIndex index;
    std::size_t n_features = 0;
    std::vector<double> log_priors;         // per fitted class
    std::vector<double> feature_log_probs;  // per fitted class and feature

    void fit(const double* x, std::size_t n, std::size_t p, const std::vector<std::int32_t>& labels);
    std::vector<std::int32_t> predict(const double* x, std::size_t rows) const;
};

}  // namespace tarn::ml::naive_bayes
