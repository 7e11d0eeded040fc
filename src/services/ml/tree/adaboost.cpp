/*
 * Boosts weak learners by giving more weight to the training rows that earlier learners got wrong.
 * The classifier prepares its data once, as sorted columns for stumps or bins for deeper trees,
 * then repeatedly fits a learner on the current weights, measures its weighted error, reweights
 * the rows and adds its vote to the test scores. The regressor follows the same cycle, but passes
 * the weights to its trees through a random resample. A learner that fails its error check ends
 * the loop before it touches any test score, so the checks must stay ahead of the scoring.
 */
#include "services/ml/tree/adaboost.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/worker_pool.h"
#include "services/ml/linalg/kernels.h"
#include "services/ml/linalg/pieces.h"
#include "services/ml/tree/binning.h"
#include "services/ml/tree/class_tally.h"
#include "services/ml/tree/decision_tree.h"
#include "services/ml/tree/random_forest.h"

namespace tarn::ml::tree {

namespace worker_pool = core::worker_pool;

namespace {

constexpr std::size_t PARALLEL_TRAINING_ROWS = 256;
constexpr std::size_t PARALLEL_TEST_ROWS = 64;
// Up to this many classes each candidate's impurities are summed class by
// class; beyond it from running sums of squares, so that a split costs the
// same whatever the number of classes.
constexpr std::size_t EXACT_GINI_CLASSES = 256;

// NaN counts as equal to NaN, so that all NaN rows of a sorted column form one group instead of
// one group each.
bool same_value(double a, double b) { return a == b || (a != a && b != b); }

// 1 − Σ (side[c]·r)², the squares subtracted one class after the other.
double gini(const std::vector<double>& side, double r) {
    // For side {3, 1} and r = 0.25 the result is 1 - 0.5625 - 0.0625 = 0.375.
    double g = 1.0;
    for (double v : side) {
        const double p = v * r;
        g -= p * p;
    }
    return g;
}

// The class with the largest total, the highest one among equals.
std::uint32_t largest(const std::vector<double>& totals) {
    std::uint32_t best = 0;
    for (std::size_t c = 0; c < totals.size(); ++c)
        if (totals[c] >= totals[best]) best = static_cast<std::uint32_t>(c);
    return best;
}

// The gain of -1 marks a feature without a candidate split; fit_stump_exact starts from the same
// value and takes only larger gains.
struct FeatureBest {
    double gain = -1.0;
    double threshold = std::numeric_limits<double>::infinity();
    std::size_t left_rows = 0;  // rows of the sorted list that go left
};

struct Totals {
    std::vector<double> per_class;
    double weight = 0.0;
    double gini = 0.0;
};

// Moves the rows from the right side to the left in ascending order of value and rates a split
// after each group of equal values. The gain is the parent's impurity less the impurities of both
// sides, each weighted by its share of the total weight. The cost is one pass over the rows, since
// the class totals are adjusted and never recounted.
FeatureBest scan_feature(const SortedFeature& sf, const std::uint32_t* class_of_row, const std::vector<double>& w,
                         const Totals& t) {
    const std::size_t n = sf.rows.size();
    const std::size_t k = t.per_class.size();
    const bool exact = k <= EXACT_GINI_CLASSES;
    std::vector<double> left(k, 0.0);
    std::vector<double> right = t.per_class;
    double squares_left = 0.0;
    double squares_right = 0.0;
    if (!exact)
        for (double v : right) squares_right += v * v;
    double wl = 0.0;
    FeatureBest best;
    std::size_t i = 0;
    while (i < n) {
        const double a = sf.values[i];
        do {
            const std::uint32_t r = sf.rows[i];
            const std::uint32_t c = class_of_row[r];
            const double weight = w[r];
            if (!exact) {
                // Replaces one class's old square by its new one: a total of 2 that receives
                // weight 1 adds 9 - 4 = 5. Both lines need the totals from before this row, so
                // they must run ahead of the updates below.
                squares_left += (left[c] + weight) * (left[c] + weight) - left[c] * left[c];
                squares_right += (right[c] - weight) * (right[c] - weight) - right[c] * right[c];
            }
            left[c] += weight;
            right[c] -= weight;
            wl += weight;
            ++i;
        } while (i < n && same_value(sf.values[i], a));
        if (i == n) break;  // never a split after the last group
        const double b = sf.values[i];
        const double wr = t.weight - wl;
        // A side with practically no weight is no candidate, and its reciprocal below would be
        // infinite or huge.
        if (wl < 1e-15 || wr < 1e-15) continue;
        const double rl = 1.0 / wl;
        const double rr = 1.0 / wr;
        const double gl = exact ? gini(left, rl) : 1.0 - squares_left * rl * rl;
        const double gr = exact ? gini(right, rr) : 1.0 - squares_right * rr * rr;
        const double gain = t.gini - (wl / t.weight) * gl - (wr / t.weight) * gr;
        // Only a strictly larger gain replaces the best, so the lowest threshold wins among equal
        // gains.
        if (gain > best.gain) {
            // Between the last number and the NaN group the last number itself
            // is the edge: NaN goes right at prediction.
            best.gain = gain;
            best.threshold = b != b ? a : midpoint(a, b);
            best.left_rows = i;
        }
    }
    return best;
}

Totals class_totals(const std::uint32_t* class_of_row, const std::vector<double>& w, std::size_t k) {
    Totals t;
    t.per_class.assign(k, 0.0);
    for (std::size_t r = 0; r < w.size(); ++r) {
        t.per_class[class_of_row[r]] += w[r];
        t.weight += w[r];
    }
    // Without any weight the impurity stays 0 and the division is avoided.
    if (t.weight > 0.0) t.gini = gini(t.per_class, 1.0 / t.weight);
    return t;
}

std::vector<double> uniform_weights(std::size_t n) { return std::vector<double>(n, 1.0 / static_cast<double>(n)); }

// A stump without a split gives one class to every row and reads no value
// (rows may have no columns at all).
std::uint32_t stump_class(const Stump& stump, const double* row) {
    if (stump.left == stump.right) return stump.left;
    return row[stump.feature] <= stump.threshold ? stump.left : stump.right;
}

}  // namespace

std::vector<SortedFeature> sort_features(const double* x, std::size_t n, std::size_t n_features) {
    std::vector<SortedFeature> out(n_features);
    // With chunks of one feature, the first argument serves as the feature number, and each task
    // writes only its own entry of the result.
    worker_pool::for_each_chunk(n_features, 1, [&](std::size_t f, std::size_t, std::size_t) {
        std::vector<std::pair<double, std::uint32_t>> pairs(n);
        for (std::size_t r = 0; r < n; ++r) pairs[r] = {x[r * n_features + f], static_cast<std::uint32_t>(r)};
        std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
            // NaN needs a rule of its own, because a plain less-than with NaN breaks the strict
            // ordering that std::sort requires. Ties fall back to the row number, which makes the
            // order fully determined.
            const bool na = a.first != a.first;
            const bool nb = b.first != b.first;
            if (na != nb) return nb;
            if (!na && a.first != b.first) return a.first < b.first;
            return a.second < b.second;
        });
        out[f].rows.resize(n);
        out[f].values.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            out[f].values[i] = pairs[i].first;
            out[f].rows[i] = pairs[i].second;
        }
    });
    return out;
}

Stump fit_stump_exact(const std::vector<SortedFeature>& sorted, const std::uint32_t* class_of_row,
                      const std::vector<double>& weights, std::size_t n_classes) {
    const Totals totals = class_totals(class_of_row, weights, n_classes);
    std::vector<FeatureBest> per_feature(sorted.size());
    worker_pool::for_each_chunk(sorted.size(), 1, [&](std::size_t f, std::size_t, std::size_t) {
        per_feature[f] = scan_feature(sorted[f], class_of_row, weights, totals);
    });
    Stump stump;
    double best_gain = -1.0;
    bool found = false;
    // The features are compared in index order after all scans are done, so the choice does not
    // depend on which task finished first.
    for (std::size_t f = 0; f < per_feature.size(); ++f)
        if (per_feature[f].gain > best_gain) {
            best_gain = per_feature[f].gain;
            stump.feature = f;
            stump.threshold = per_feature[f].threshold;
            found = true;
        }
    // Both sides stay class 0 here, which stump_class treats as a stump that reads no value.
    if (!found || n_classes < 2) return stump;
    // The majority of each side, from the totals at the chosen split.
    const SortedFeature& sf = sorted[stump.feature];
    std::vector<double> left(n_classes, 0.0);
    std::vector<double> right = totals.per_class;
    // The scan kept only the number of rows going left, not the class totals, so they are rebuilt
    // here for the one winning feature.
    for (std::size_t i = 0; i < per_feature[stump.feature].left_rows; ++i) {
        const std::uint32_t r = sf.rows[i];
        left[class_of_row[r]] += weights[r];
        right[class_of_row[r]] -= weights[r];
    }
    stump.left = largest(left);
    stump.right = largest(right);
    return stump;
}

std::vector<std::int32_t> AdaBoostClassifier::fit_predict(const double* x, std::size_t n, std::size_t n_features,
                                                          const std::vector<std::int32_t>& labels, const double* x_test,
                                                          std::size_t m) {
    classes = linalg::discover_classes(labels);
    n_learners = 0;
    const std::size_t k = classes.size();
    if (k == 0) return {};
    const std::vector<std::uint32_t> class_of_row = class_positions(classes, labels, n);
    std::vector<double> weights = uniform_weights(n);
    const bool stumps = settings.max_depth == 1;
    std::vector<SortedFeature> sorted;
    BinInfo bins;
    // The values never change between iterations, only the weights do, so this preparation is done
    // once and reused by every learner.
    if (stumps) sorted = sort_features(x, n, n_features);
    else bins = compute_bins(x, n, n_features);
    ClassTally scores(m, k);
    std::vector<std::uint32_t> predicted(n);
    const double rate = settings.learning_rate;

    while (n_learners < settings.n_estimators) {
        // This iteration's learner, its class for every training row, and its
        // class for test row j through `test_class`.
        Stump stump;
        DecisionTreeClassifier tree;
        if (stumps) {
            stump = fit_stump_exact(sorted, class_of_row.data(), weights, k);
            for (std::size_t i = 0; i < n; ++i) predicted[i] = stump_class(stump, x + i * n_features);
        } else {
            tree.max_depth = settings.max_depth;
            prepare(tree, classes, bins);
            std::vector<std::uint32_t> rows = all_rows(n);
            // The generator restarts from the same seed for each tree, so the trees of one
            // ensemble differ only through the row weights.
            XorShiftGenerator gen(TREE_SEED);
            build_node_weighted(tree, bins, class_of_row.data(), weights.data(), rows, 0, gen);
            normalise_importances(tree.feature_importances);
            linalg::over_rows(n, PARALLEL_TRAINING_ROWS, [&](std::size_t b, std::size_t e) {
                for (std::size_t i = b; i < e; ++i) predicted[i] = tree.leaf_for(x + i * n_features).class_index;
            });
        }
        auto test_class = [&](std::size_t j) -> std::uint32_t {
            const double* row = x_test + j * n_features;
            if (stumps) return stump_class(stump, row);
            return tree.leaf_for(row).class_index;
        };

        double err = 0.0;
        for (std::size_t i = 0; i < n; ++i)
            if (predicted[i] != class_of_row[i]) err += weights[i];
        const double kd = static_cast<double>(k);
        // A learner must beat uniform guessing, whose error is 0.5 for two classes and 0.667 for
        // three. With a single class the limit is 0, so the loop ends before log(kd - 1) could
        // become minus infinity, and the prediction below falls back to that one label.
        if (err >= 1.0 - 1.0 / kd) break;
        double alpha = 0.0;
        bool last = false;
        // The usual formula would grow without bound as the error nears 0, so a fixed vote takes
        // its place. Boosting then stops, as there are no mistakes left to put weight on.
        if (err <= 1e-15) {
            alpha = (std::log(kd - 1.0) + PERFECT_LEARNER) * rate;
            last = true;
        } else {
            // With three classes, error 0.25 and rate 1 this is ln 3 + ln 2 = ln 6, about 1.79.
            // The missed rows are then multiplied by 6 and hold 1.5 of a sum of 2.25, two thirds
            // of the weight after scaling.
            alpha = rate * (std::log((1.0 - err) / err) + std::log(kd - 1.0));
            if (alpha <= 0.0) break;
            const double grow = std::exp(alpha);
            for (std::size_t i = 0; i < n; ++i)
                if (predicted[i] != class_of_row[i]) weights[i] *= grow;
            if (n == 0) break;
            double sum = 0.0;
            for (double w : weights) sum += w;
            if (sum <= 0.0) break;
            // The weights are brought back to a sum of 1, because the error check of the next
            // iteration compares their plain sum with a fixed limit.
            const double inv = 1.0 / sum;
            for (double& w : weights) w *= inv;
        }
        // Only a learner that passed the checks above gets here. Each test row belongs to one
        // range, so no two ranges add to the same row's scores.
        linalg::over_rows(m, PARALLEL_TEST_ROWS, [&](std::size_t b, std::size_t e) {
            for (std::size_t j = b; j < e; ++j) scores.add(j, test_class(j), alpha);
        });
        ++n_learners;
        if (last) break;
    }

    std::vector<std::int32_t> out(m);
    linalg::over_rows(m, PARALLEL_TEST_ROWS, [&](std::size_t b, std::size_t e) {
        for (std::size_t j = b; j < e; ++j) out[j] = classes[scores.last_max(j)];
    });
    return out;
}

// Builds an alias table: each of the n slots holds its own row with probability p and one other
// row for the rest, so a draw takes constant time whatever the weights. Weights {0.25, 0.75} scale
// to {0.5, 1.5}; slot 0 keeps row 0 for half of its draws and gives row 1 otherwise, and slot 1
// ends at exactly 1. The weights need a positive sum.
std::vector<std::uint32_t> weighted_resample(const std::vector<double>& weights, MixGenerator& gen) {
    const std::size_t n = weights.size();
    std::vector<std::uint32_t> drawn(n);
    if (n == 0) return drawn;
    double sum = 0.0;
    for (double w : weights) sum += w;
    const double scale = static_cast<double>(n) / sum;
    std::vector<double> p(n);
    std::vector<std::uint32_t> alias(n);
    std::vector<std::uint32_t> small, large;
    for (std::size_t i = 0; i < n; ++i) {
        p[i] = weights[i] * scale;
        // A slot starts as its own alias, so one left unpaired because of rounding still yields
        // its own row.
        alias[i] = static_cast<std::uint32_t>(i);
        (p[i] < 1.0 ? small : large).push_back(static_cast<std::uint32_t>(i));
    }
    while (!small.empty() && !large.empty()) {
        const std::uint32_t s = small.back();
        small.pop_back();
        const std::uint32_t l = large.back();
        alias[s] = l;
        // The large slot gives up what the small one lacks to reach 1. Once it falls below 1 it
        // needs a partner itself and changes lists.
        p[l] = p[l] - (1.0 - p[s]);
        if (p[l] < 1.0) {
            large.pop_back();
            small.push_back(l);
        }
    }
    const std::uint64_t count = n;
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint64_t z = gen.next();
        // One draw serves two choices from separate bits: the top 31 bits pick the slot and the
        // low 21 bits the fraction in [0, 1). For four rows, top bits at three quarters of their
        // range give slot 3.
        const std::uint64_t i = std::min(((z >> 33) * count) >> 31, count - 1);
        const double u = static_cast<double>(z & 0x1FFFFFULL) * 0x1p-21;
        // The comparison is strict because u can be 0, so a slot with p = 0 always gives its
        // alias.
        drawn[k] = p[i] > u ? static_cast<std::uint32_t>(i) : alias[i];
    }
    return drawn;
}

std::vector<double> AdaBoostRegressor::fit_predict(const double* x, std::size_t n, std::size_t n_features,
                                                   const std::vector<double>& targets, const double* x_test,
                                                   std::size_t m) {
    n_learners = 0;
    if (settings.n_estimators == 0) return std::vector<double>(m, 0.0);
    const BinInfo bins = compute_bins(x, n, n_features);
    std::vector<double> weights = uniform_weights(n);
    MixGenerator gen(0xCAFEBABE12345678ULL);
    std::vector<double> weighted_sum(m, 0.0);
    double weight_total = 0.0;
    std::vector<double> predicted(n);
    const double rate = settings.learning_rate;

    while (n_learners < settings.n_estimators) {
        DecisionTreeRegressor tree;
        tree.max_depth = settings.max_depth;
        // The weights reach the tree only through how often a row is drawn. The generator runs on
        // across iterations, so each resample uses fresh draws.
        std::vector<std::uint32_t> rows = weighted_resample(weights, gen);
        tree.fit_rows(targets.data(), bins, rows);
        // Every training row is predicted, drawn or not, since the loss and the new weights cover
        // them all.
        linalg::over_rows(n, PARALLEL_TRAINING_ROWS, [&](std::size_t b, std::size_t e) {
            for (std::size_t i = b; i < e; ++i) predicted[i] = tree.predict_row(x + i * n_features);
        });
        double largest_error = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double d = std::fabs(targets[i] - predicted[i]);
            if (d > largest_error) largest_error = d;
        }
        double tree_weight = 1.0;
        // A tree without error, or an empty training set, joins with weight 1 and ends the loop;
        // the division by largest_error below is thereby avoided.
        bool last = n == 0 || largest_error < 1e-15;
        if (!last) {
            double mean_loss = 0.0;
            std::vector<double> loss(n);
            for (std::size_t i = 0; i < n; ++i) {
                loss[i] = std::fabs(targets[i] - predicted[i]) / largest_error;
                mean_loss += loss[i] * weights[i];
            }
            if (mean_loss >= 0.5) break;
            // A mean loss of 0.2 gives beta 0.25. At rate 1 a perfectly predicted row keeps a
            // quarter of its weight, the worst row keeps all of it, and the tree votes with ln 4,
            // about 1.39.
            const double beta = mean_loss / (1.0 - mean_loss);
            double sum = 0.0;
            for (std::size_t i = 0; i < n; ++i) {
                weights[i] *= std::pow(beta, (1.0 - loss[i]) * rate);
                sum += weights[i];
            }
            for (double& w : weights) w /= sum;
            tree_weight = std::log(1.0 / beta);
        }
        linalg::over_rows(m, PARALLEL_TEST_ROWS, [&](std::size_t b, std::size_t e) {
            for (std::size_t j = b; j < e; ++j)
                weighted_sum[j] += tree_weight * tree.predict_row(x_test + j * n_features);
        });
        weight_total += tree_weight;
        ++n_learners;
        if (last) break;
    }
    // If no tree joined, this is infinite and 0 times infinity turns each row into NaN.
    const double inv = 1.0 / weight_total;
    for (double& v : weighted_sum) v *= inv;
    return weighted_sum;
}

}  // namespace tarn::ml::tree
