// Gaussian naive Bayes: one normal distribution per class and feature, the
// variance widened by `var_smoothing` as given (not scaled by the data).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "services/ml/naive_bayes/class_scores.h"

namespace tarn::ml::naive_bayes {

struct GaussianNB {
    double var_smoothing = 1e-9;
    ClassIndex index;
    std::size_t n_features = 0;
    // Per fitted class (and feature, class by class).
    std::vector<double> means, variances, priors, log_priors, log_norms, neg_half_inv_vars;

    // Serial, in row order; `labels` holds at least n labels.
    void fit(const double* x, std::size_t n, std::size_t p, const std::vector<std::int32_t>& labels);
    std::vector<std::int32_t> predict(const double* x, std::size_t rows) const;
};

}  // namespace tarn::ml::naive_bayes
