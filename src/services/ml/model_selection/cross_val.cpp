#include "services/ml/model_selection/cross_val.h"

#include <algorithm>

#include "services/ml/linear/ridge.h"
#include "services/ml/metrics/regression.h"

namespace tarn::ml::model_selection::cross_val {

std::vector<double> copy_rows(const std::vector<double>& x, std::size_t p, std::span<const std::uint64_t> indices) {
    std::vector<double> out(indices.size() * p);
    for (std::size_t r = 0; r < indices.size(); ++r) std::copy_n(x.data() + indices[r] * p, p, out.data() + r * p);
    return out;
}

double ridge_fold_score(const std::vector<double>& train_x, std::size_t n_train, const std::vector<double>& train_y,
                        const std::vector<double>& test_x, std::size_t n_test, const std::vector<double>& test_y,
                        std::size_t p, double alpha) {
    if (n_test == 0) return 0.0;
    linear::Ridge model;
    model.alpha = alpha;
    model.fit_intercept = true;
    model.fit(train_x, n_train, p, train_y);
    return metrics::regression::r2(test_y, model.predict(test_x, n_test, p));
}

double cross_val_score_reg(const std::vector<double>& x, std::size_t p, const std::vector<double>& y,
                           const split::Fold& fold, double alpha) {
    return ridge_fold_score(copy_rows(x, p, fold.train), fold.train.size(), copy_at(y, fold.train),
                            copy_rows(x, p, fold.test), fold.test.size(), copy_at(y, fold.test), p, alpha);
}

double cross_val_score_cls(const std::vector<double>& x, std::size_t p, const std::vector<std::int32_t>& labels,
                           const split::Fold& fold, double alpha) {
    if (fold.test.empty()) return 0.0;
    linear::RidgeClassifier model;
    model.ridge.alpha = alpha;
    model.ridge.fit_intercept = true;
    model.fit(copy_rows(x, p, fold.train), fold.train.size(), p, copy_at(labels, fold.train));
    const std::vector<std::int32_t> predicted = model.predict(copy_rows(x, p, fold.test), fold.test.size(), p);
    const std::vector<std::int32_t> truth = copy_at(labels, fold.test);
    const std::size_t q = std::min(predicted.size(), truth.size());
    if (q == 0) return 0.0;
    std::size_t equal = 0;
    for (std::size_t i = 0; i < q; ++i) equal += predicted[i] == truth[i];
    return static_cast<double>(equal) / static_cast<double>(q);
}

}  // namespace tarn::ml::model_selection::cross_val
