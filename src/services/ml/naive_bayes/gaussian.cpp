/*
 * Accumulates sums and sums of squares per class and feature in one pass, derives means and
 * variances, and scores a row by its log prior plus the log densities of its features. Fitting
 * stores the parts of each density that don't depend on the row, so prediction needs no logarithm
 * or division. The tables are laid out class by class and read with the n_features of the last
 * fit, which prediction has to follow.
 */
#include "services/ml/naive_bayes/gaussian.h"

#include <algorithm>
#include <cmath>

namespace tarn::ml::naive_bayes {

namespace {

constexpr std::size_t PARALLEL_PREDICT = 128;
constexpr double TWO_PI = 6.283185307179586;

}  // namespace

void GaussianNB::fit(const double* x, std::size_t n, std::size_t p, const std::vector<std::int32_t>& labels) {
    index = index_classes(labels, n);
    n_features = p;
    const std::size_t k = index.fitted.size();
    std::vector<std::uint64_t> count(k, 0);
    std::vector<double> sum(k * p, 0.0), squares(k * p, 0.0);
    for (std::size_t i = 0; i < index.slot_of_row.size(); ++i) {
        const std::size_t c = index.slot_of_row[i];
        ++count[c];
        for (std::size_t f = 0; f < p; ++f) {
            const double v = x[i * p + f];
            sum[c * p + f] += v;
            squares[c * p + f] += v * v;
        }
    }
    means.assign(k * p, 0.0);
    variances.assign(k * p, 0.0);
    log_norms.assign(k * p, 0.0);
    neg_half_inv_vars.assign(k * p, 0.0);
    priors.assign(k, 0.0);
    log_priors.assign(k, 0.0);
    for (std::size_t c = 0; c < k; ++c) {
        const double r = 1.0 / static_cast<double>(std::max<std::uint64_t>(count[c], 1));
        for (std::size_t f = 0; f < p; ++f) {
            const std::size_t at = c * p + f;
            const double mean = sum[at] * r;
            // Mean of the squares minus the square of the mean: values 1 and 3 give 10 / 2 − 2 * 2
            // = 1.
            double spread = squares[at] * r - mean * mean;
            // Rounding can push the difference below 0 when values barely vary. The negated test
            // also catches NaN, which `spread <= 0.0` would let through.
            if (!(spread > 0.0)) spread = 0.0;  // negative or NaN
            // For a feature with one constant value the spread is 0, and a positive var_smoothing
            // keeps the variance from being 0 in the logarithm and division below.
            const double variance = spread + var_smoothing;
            means[at] = mean;
            variances[at] = variance;
            log_norms[at] = std::log(variance * TWO_PI) * -0.5;
            neg_half_inv_vars[at] = -0.5 / variance;
        }
        priors[c] = static_cast<double>(count[c]) / static_cast<double>(n);
        log_priors[c] = std::log(priors[c]);
    }
}

std::vector<std::int32_t> GaussianNB::predict(const double* x, std::size_t rows) const {
    const std::size_t p = n_features;
    return predict_rows(index, rows, PARALLEL_PREDICT, [&](std::size_t r, double* scores) {
        const double* row = x + r * p;
        for (std::size_t c = 0; c < index.fitted.size(); ++c) {
            double score = log_priors[c];
            for (std::size_t f = 0; f < p; ++f) {
                const std::size_t at = c * p + f;
                const double d = row[f] - means[at];
                // Adds the log of the normal density: −d² / (2 * variance) − ln(2π * variance) /
                // 2.
                score = score + ((neg_half_inv_vars[at] * d) * d + log_norms[at]);
            }
            scores[c] = score;
        }
    });
}

}  // namespace tarn::ml::naive_bayes
