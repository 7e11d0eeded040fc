/*
 * Copies a fold's rows out of the full matrix, fits a ridge model on the training copy and scores
 * it on the test copy. Each scorer handles one fold; fold_scores shuffles the row order once and
 * runs a scorer per fold on the worker pool. The pooled calls only read the shared order and
 * inputs, and each writes its own slot of the result, so they need no lock.
 */
#include "services/ml/model_selection/cross_val.h"

#include <algorithm>

#include "core/worker_pool.h"
#include "kit/large_buffer.h"
#include "services/ml/linear/ridge.h"
#include "services/ml/metrics/regression.h"

namespace tarn::ml::model_selection::cross_val {

std::vector<double> copy_rows(const std::vector<double>& x, std::size_t p, std::span<const std::uint64_t> indices) {
    // Appended row by row into reserved room: each value written once.
    std::vector<double> out;
    out.reserve(indices.size() * p);
    // The advice applies to the storage just reserved. The inserts below add up to exactly that
    // size, so the vector never reallocates away from it.
    kit::advise_huge_pages(out.data(), indices.size() * p * sizeof(double));
    // Row i occupies [i * p, (i + 1) * p): with p = 3, index 2 copies x[6] to x[8]. Every index
    // must be below the row count of x.
    for (std::uint64_t i : indices)
        out.insert(out.end(), x.begin() + static_cast<std::ptrdiff_t>(i * p),
                   x.begin() + static_cast<std::ptrdiff_t>((i + 1) * p));
    return out;
}

double ridge_fold_score(const std::vector<double>& train_x, std::size_t n_train, const std::vector<double>& train_y,
                        const std::vector<double>& test_x, std::size_t n_test, const std::vector<double>& test_y,
                        std::size_t p, double alpha, const linear::NormalEquations* prepared) {
    if (n_test == 0) return 0.0;
    linear::Ridge model;
    model.alpha = alpha;
    model.fit_intercept = true;
    // The equations do not depend on alpha, so a caller trying several penalties can form them
    // once per fold and pass them in.
    if (prepared != nullptr) model.fit_prepared(*prepared, train_x, train_y);
    else model.fit(train_x, n_train, p, train_y);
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
    // Keeps the division below from being 0 / 0.
    if (q == 0) return 0.0;
    std::size_t equal = 0;
    // A match adds 1 and a mismatch 0, so 3 matches in 4 rows score 0.75.
    for (std::size_t i = 0; i < q; ++i) equal += predicted[i] == truth[i];
    return static_cast<double>(equal) / static_cast<double>(q);
}

namespace {

template <class Score>
std::vector<double> fold_scores(std::size_t n, std::uint64_t k, std::uint64_t seed, Score score) {
    // Sized before the pool starts, so that no call resizes the vector while others write to it.
    std::vector<double> scores(k, 0.0);
    if (n == 0) return scores;
    const std::vector<std::uint64_t> order = split::shuffled_order(n, seed);
    // With chunks of one fold, the begin index is the fold number and the end can be ignored.
    core::worker_pool::for_each_chunk(
        k, 1, [&](std::size_t, std::size_t i, std::size_t) { scores[i] = score(split::fold_of(order, k, i)); });
    return scores;
}

}  // namespace

std::vector<double> fold_scores_reg(const std::vector<double>& x, std::size_t n, std::size_t p,
                                    const std::vector<double>& y, std::uint64_t k, std::uint64_t seed, double alpha) {
    return fold_scores(n, k, seed, [&](const split::Fold& f) { return cross_val_score_reg(x, p, y, f, alpha); });
}

std::vector<double> fold_scores_cls(const std::vector<double>& x, std::size_t n, std::size_t p,
                                    const std::vector<std::int32_t>& labels, std::uint64_t k, std::uint64_t seed,
                                    double alpha) {
    return fold_scores(n, k, seed, [&](const split::Fold& f) { return cross_val_score_cls(x, p, labels, f, alpha); });
}

}  // namespace tarn::ml::model_selection::cross_val
