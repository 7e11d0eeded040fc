/*
 * Boosts regression trees stage by stage and predicts the test rows during the fit. Both models
 * start from constant scores, fit trees to what the current scores still miss, and add each tree's
 * output times the learning rate to the training and test scores. The trees are dropped after use,
 * so the test scores carry the whole prediction. The features are binned once, because only the
 * targets change between stages. The classifier grows one tree per class and stage, all from the
 * same probabilities.
 */
#include "services/ml/tree/gradient_boosting.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/worker_pool.h"
#include "services/ml/linalg/kernels.h"
#include "services/ml/linalg/pieces.h"
#include "services/ml/tree/decision_tree.h"
#include "services/ml/tree/random_forest.h"

namespace tarn::ml::tree {

namespace worker_pool = core::worker_pool;

namespace {

// Given to `over_rows` for the loops that walk a tree per row; each row writes only its own entry.
constexpr std::size_t PARALLEL_ROWS = 256;

DecisionTreeRegressor stage_tree(const BoostingSettings& s) {
    DecisionTreeRegressor tree;
    tree.max_depth = s.max_depth;
    tree.min_samples_split = s.min_samples_split;
    tree.min_samples_leaf = s.min_samples_leaf;
    return tree;  // no feature limit: every feature is a candidate at every node
}

// Softmax of each row's scores: m is the largest score that is a number
// (from −∞), and the exponentials are summed in class order.
void probabilities(const std::vector<double>& scores, std::size_t n, std::size_t k, std::vector<double>& out) {
    // Subtracting the maximum makes the largest exponent 0, so `exp` cannot overflow. Scores 1000
    // and 1001 become exp(−1) ≈ 0.368 and 1, giving about 0.269 and 0.731. `out` must already hold
    // n × k values.
    linalg::over_rows(n, 4096, [&](std::size_t b, std::size_t e) {
        for (std::size_t i = b; i < e; ++i) {
            const double* s = scores.data() + i * k;
            double* p = out.data() + i * k;
            double m = -std::numeric_limits<double>::infinity();
            for (std::size_t c = 0; c < k; ++c)
                if (s[c] > m) m = s[c];
            double sum = 0.0;
            for (std::size_t c = 0; c < k; ++c) {
                p[c] = std::exp(s[c] - m);
                sum += p[c];
            }
            for (std::size_t c = 0; c < k; ++c) p[c] = p[c] / sum;
        }
    });
}

}  // namespace

std::vector<double> GradientBoostingRegressor::fit_predict(const double* x, std::size_t n, std::size_t n_features,
                                                           const std::vector<double>& targets, const double* x_test,
                                                           std::size_t m) {
    // Negative zero is the exact neutral start of a sum: targets that are all −0.0 stay −0.0,
    // which a start of +0.0 would turn into +0.0.
    double sum = -0.0;
    for (double y : targets) sum += y;
    init = sum / static_cast<double>(n);
    std::vector<double> scores(n, init);
    std::vector<double> test(m, init);
    const BinInfo bins = compute_bins(x, n, n_features);
    std::vector<double> residual(n);
    const double rate = settings.learning_rate;
    for (std::uint64_t stage = 0; stage < settings.n_estimators; ++stage) {
        // The residual is what the scores still miss. Targets 1 and 3 start from 2, so the
        // residuals are −1 and 1; if a tree separates them at rate 0.1, the scores become 1.9 and
        // 2.1 and the next residuals −0.9 and 0.9.
        for (std::size_t i = 0; i < n; ++i) residual[i] = targets[i] - scores[i];
        DecisionTreeRegressor tree = stage_tree(settings);
        // `fit_rows` reorders the row numbers, so each stage starts from a fresh ascending list.
        std::vector<std::uint32_t> rows = all_rows(n);
        tree.fit_rows(residual.data(), bins, rows);
        linalg::over_rows(n, PARALLEL_ROWS, [&](std::size_t b, std::size_t e) {
            for (std::size_t i = b; i < e; ++i) scores[i] = tree.predict_row(x + i * n_features) * rate + scores[i];
        });
        linalg::over_rows(m, PARALLEL_ROWS, [&](std::size_t b, std::size_t e) {
            for (std::size_t j = b; j < e; ++j) test[j] = test[j] + tree.predict_row(x_test + j * n_features) * rate;
        });
    }
    return test;
}

std::vector<std::int32_t> GradientBoostingClassifier::fit_predict(const double* x, std::size_t n,
                                                                  std::size_t n_features,
                                                                  const std::vector<std::int32_t>& labels,
                                                                  const double* x_test, std::size_t m) {
    classes = linalg::discover_classes(labels);
    const std::size_t k = classes.size();
    // Without labels there is no class to predict, and the result is empty whatever `m` is.
    if (k == 0) return {};
    std::vector<double> counts(k, 0.0);
    for (std::size_t c : class_positions(classes, labels, labels.size())) counts[c] += 1.0;
    init_scores.assign(k, 0.0);
    // Log of the class shares: 3 of 4 rows give ln 0.75 ≈ −0.288 and 1 of 4 gives ln 0.25 ≈
    // −1.386, and the first softmax returns 0.75 and 0.25. The floor keeps the logarithm finite.
    for (std::size_t c = 0; c < k; ++c) init_scores[c] = std::log(std::max(counts[c] / static_cast<double>(n), 1e-15));
    const std::vector<std::uint32_t> class_of_row = class_positions(classes, labels, n);

    // Scores are laid out by row, with class `c` of row `i` at i × k + c.
    std::vector<double> scores(n * k);
    std::vector<double> test(m * k);
    for (std::size_t i = 0; i < n; ++i) std::copy(init_scores.begin(), init_scores.end(), scores.begin() + i * k);
    for (std::size_t j = 0; j < m; ++j) std::copy(init_scores.begin(), init_scores.end(), test.begin() + j * k);
    std::vector<double> prob(n * k);
    const BinInfo bins = compute_bins(x, n, n_features);
    const double rate = settings.learning_rate;

    for (std::uint64_t stage = 0; stage < settings.n_estimators; ++stage) {
        // Must finish before the class loop starts: the tasks change the scores, and each tree has
        // to see the probabilities from before this stage.
        probabilities(scores, n, k, prob);
        // Each class's tree reads the stage's probabilities and writes only its
        // own column of the scores, so the classes run side by side.
        worker_pool::for_each_chunk(k, 1, [&](std::size_t c, std::size_t, std::size_t) {
            // Local to the task, since the classes may run at the same time.
            std::vector<double> residual(n), hessian(n);
            for (std::size_t i = 0; i < n; ++i) {
                const double p = prob[i * k + c];
                residual[i] = (class_of_row[i] == c ? 1.0 : 0.0) - p;
                // p × (1 − p) falls to 0 as p nears 0 or 1; the floor keeps the leaf sums above 0.
                hessian[i] = std::max((1.0 - p) * p, 1e-7);
            }
            DecisionTreeRegressor tree = stage_tree(settings);
            std::vector<std::uint32_t> rows = all_rows(n);
            tree.fit_rows(residual.data(), bins, rows);
            // Newton step on every leaf: Σ residual / Σ hessian of its rows.
            std::vector<std::size_t> leaf(n);
            // The leaf of each training row is kept, so the sums and the score update below need
            // no second walk.
            linalg::over_rows(n, PARALLEL_ROWS, [&](std::size_t b, std::size_t e) {
                for (std::size_t i = b; i < e; ++i) leaf[i] = tree.leaf_index(x + i * n_features);
            });
            // Indexed by node number; the entries of split nodes stay 0.
            std::vector<double> leaf_residual(tree.nodes.size(), 0.0), leaf_hessian(tree.nodes.size(), 0.0);
            for (std::size_t i = 0; i < n; ++i) {
                leaf_residual[leaf[i]] += residual[i];
                leaf_hessian[leaf[i]] += hessian[i];
            }
            // Replaces the mean residual by the Newton step. Two rows of the class at p = 0.75
            // have residuals of 0.25 and hessians of 0.1875, so the value is 0.5 / 0.375 ≈ 1.33
            // instead of 0.25. A leaf that no row reached keeps its mean.
            for (std::size_t at = 0; at < tree.nodes.size(); ++at)
                if (tree.nodes[at].is_leaf && leaf_hessian[at] > 1e-10)
                    tree.nodes[at].value = leaf_residual[at] / leaf_hessian[at];
            for (std::size_t i = 0; i < n; ++i)
                scores[i * k + c] = scores[i * k + c] + rate * tree.nodes[leaf[i]].value;
            // Has to follow the replacement of the leaf values, or the test rows would receive the
            // mean residuals.
            linalg::over_rows(m, PARALLEL_ROWS, [&](std::size_t b, std::size_t e) {
                for (std::size_t j = b; j < e; ++j)
                    test[j * k + c] = test[j * k + c] + rate * tree.predict_row(x_test + j * n_features);
            });
        });
    }

    std::vector<std::int32_t> out(m);
    linalg::over_rows(m, PARALLEL_ROWS, [&](std::size_t b, std::size_t e) {
        for (std::size_t j = b; j < e; ++j) {
            // The last class is the answer when every score is NaN, since no comparison then
            // succeeds. Among equal scores `>=` picks the highest class.
            std::size_t best = k - 1;
            double best_score = -std::numeric_limits<double>::infinity();
            for (std::size_t c = 0; c < k; ++c)
                if (test[j * k + c] >= best_score) {
                    best_score = test[j * k + c];
                    best = c;
                }
            out[j] = classes[best];
        }
    });
    return out;
}

}  // namespace tarn::ml::tree
