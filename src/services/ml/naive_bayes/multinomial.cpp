/*
 * Sums feature values per class and turns each class's sums into the logs of smoothed shares; a
 * row's score is the log prior plus each value times the log share of its feature. Fitting maps
 * rows to slots, gathers the sums through count_rows and fills tables laid out class by class.
 * Prediction reads them with the n_features of the last fit, so it has to come after one.
 */
#include "services/ml/naive_bayes/multinomial.h"

#include <cmath>


namespace tarn::ml::naive_bayes {

namespace {

struct Counts {
    std::vector<double> rows;  // per class
    std::vector<double> sums;  // per class and feature
};

}  // namespace

void MultinomialNB::fit(const double* x, std::size_t n, std::size_t p, const std::vector<std::int32_t>& labels) {
    index = index_classes(labels, n);
    n_features = p;
    const std::size_t k = index.fitted.size();
    const std::size_t rows = index.slot_of_row.size();
    const Counts zero{std::vector<double>(k, 0.0), std::vector<double>(k * p, 0.0)};
    auto fill = [&](Counts& into, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            const std::size_t c = index.slot_of_row[i];
            into.rows[c] += 1.0;
            for (std::size_t f = 0; f < p; ++f) into.sums[c * p + f] += x[i * p + f];
        }
    };
    // Floating-point sums depend on grouping, so the fixed merge order in count_rows is what makes
    // the result repeatable.
    const Counts counts = count_rows(rows, zero, fill, [](Counts& into, const Counts& from) {
        for (std::size_t i = 0; i < into.rows.size(); ++i) into.rows[i] += from.rows[i];
        for (std::size_t i = 0; i < into.sums.size(); ++i) into.sums[i] += from.sums[i];
    });
    log_priors.assign(k, 0.0);
    feature_log_probs.assign(k * p, 0.0);
    // alpha is added once per feature, so p times alpha in the denominator makes the shares of a
    // class add up to 1. With p 2, alpha 1 and sums 3 and 1, the denominator is 2 + 4 = 6 and the
    // shares are 4/6 and 2/6.
    const double smoothing = static_cast<double>(p) * alpha;
    for (std::size_t c = 0; c < k; ++c) {
        log_priors[c] = std::log(counts.rows[c] / static_cast<double>(n));
        double total = 0.0;
        for (std::size_t f = 0; f < p; ++f) total += counts.sums[c * p + f];
        const double denominator = smoothing + total;
        for (std::size_t f = 0; f < p; ++f)
            feature_log_probs[c * p + f] = std::log((counts.sums[c * p + f] + alpha) / denominator);
    }
}

std::vector<std::int32_t> MultinomialNB::predict(const double* x, std::size_t rows) const {
    const std::size_t p = n_features;
    return predict_rows(index, rows, PARALLEL_PREDICT_ROWS, [&](std::size_t r, double* scores) {
        const double* row = x + r * p;
        for (std::size_t c = 0; c < index.fitted.size(); ++c) {
            double score = log_priors[c];
            for (std::size_t f = 0; f < p; ++f) score += row[f] * feature_log_probs[c * p + f];
            scores[c] = score;
        }
    });
}

}  // namespace tarn::ml::naive_bayes
