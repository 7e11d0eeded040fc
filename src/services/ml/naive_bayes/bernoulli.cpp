/*
 * Counts, for each class, the training rows in which a feature is above the threshold, and turns
 * the counts into log probabilities that prediction adds up. Fitting maps rows to class slots with
 * index_classes, gathers integer counts through count_rows, then fills tables laid out class by
 * class, with feature f of slot c at c * p + f. Prediction reads these tables and n_features, so
 * it has to follow a fit, and its rows need the same p columns.
 */
#include "services/ml/naive_bayes/bernoulli.h"

#include <cmath>


namespace tarn::ml::naive_bayes {

namespace {

struct Counts {
    std::vector<std::uint64_t> rows;     // per class
    std::vector<std::uint64_t> present;  // per class and feature
};

}  // namespace

void BernoulliNB::fit(const double* x, std::size_t n, std::size_t p, const std::vector<std::int32_t>& labels) {
    index = index_classes(labels, n);
    n_features = p;
    const std::size_t k = index.fitted.size();
    const std::size_t rows = index.slot_of_row.size();
    const Counts zero{std::vector<std::uint64_t>(k, 0), std::vector<std::uint64_t>(k * p, 0)};
    auto fill = [&](Counts& into, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            const std::size_t c = index.slot_of_row[i];
            ++into.rows[c];
            for (std::size_t f = 0; f < p; ++f)
                if (x[i * p + f] > binarize) ++into.present[c * p + f];
        }
    };
    // Integer sums don't depend on how the rows are grouped, so merged counts equal serial ones.
    const Counts counts = count_rows(rows, zero, fill, [](Counts& into, const Counts& from) {
        for (std::size_t i = 0; i < into.rows.size(); ++i) into.rows[i] += from.rows[i];
        for (std::size_t i = 0; i < into.present.size(); ++i) into.present[i] += from.present[i];
    });
    log_priors.assign(k, 0.0);
    feature_log_probs.assign(k * p, 0.0);
    absent_log_probs.assign(k * p, 0.0);
    for (std::size_t c = 0; c < k; ++c) {
        const double count = static_cast<double>(counts.rows[c]);
        log_priors[c] = std::log(count / static_cast<double>(n));
        for (std::size_t f = 0; f < p; ++f) {
            // alpha is added for both outcomes, present and absent, hence twice below. With alpha
            // 1, a feature present in 2 of 3 rows gives q = 3 / 5 = 0.6, and its absent entry is
            // ln 0.4.
            const double q = (static_cast<double>(counts.present[c * p + f]) + alpha) / (count + (alpha + alpha));
            feature_log_probs[c * p + f] = std::log(q);
            absent_log_probs[c * p + f] = std::log(1.0 - q);
        }
    }
}

std::vector<std::int32_t> BernoulliNB::predict(const double* x, std::size_t rows) const {
    const std::size_t p = n_features;
    return predict_rows(index, rows, PARALLEL_PREDICT_ROWS, [&](std::size_t r, double* scores) {
        const double* row = x + r * p;
        for (std::size_t c = 0; c < index.fitted.size(); ++c) {
            // An absent feature moves the score too, through ln(1 − q).
            double score = log_priors[c];
            for (std::size_t f = 0; f < p; ++f)
                score += row[f] > binarize ? feature_log_probs[c * p + f] : absent_log_probs[c * p + f];
            scores[c] = score;
        }
    });
}

}  // namespace tarn::ml::naive_bayes
