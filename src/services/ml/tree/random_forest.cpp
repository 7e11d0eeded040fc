/*
 * Fits both kinds of forest and answers the test rows in the same call. Each fit_predict turns the
 * feature rule into a count, bins the training rows once, then loops over batches: pool workers
 * grow the trees, and the finished batch is added to running sums before it is dropped. Samples
 * are seeded by a tree's index in the whole forest and sums are taken in tree order, so the cut
 * into batches does not alter the result. Averages and winning classes are worked out only after
 * the last batch.
 */
#include "services/ml/tree/random_forest.h"

#include <algorithm>
#include <cmath>

#include "core/worker_pool.h"
#include "kit/numfmt.h"
#include "services/ml/linalg/kernels.h"
#include "services/ml/linalg/pieces.h"
#include "services/ml/tree/class_tally.h"

namespace tarn::ml::tree {

namespace worker_pool = core::worker_pool;

namespace {

// Test rows are summed or counted on the pool from these many rows.
constexpr std::size_t PARALLEL_MEANS = 256;
constexpr std::size_t PARALLEL_VOTES = 64;

// Trees grown at once: enough to keep every worker busy, few enough that the
// batch's row lists (4 bytes per training row each) stay near 256 MiB.
std::uint64_t batch_size(std::size_t n_rows) {
    constexpr std::size_t MOST = 64;
    constexpr std::size_t FEWEST = 8;
    // The inner max keeps zero rows from dividing by zero. With 2,000,000 rows the quotient is
    // 268,435,456 / 8,000,000 = 33 trees; 10,000,000 rows give 6, which the clamp raises to 8, so
    // very large inputs go past the memory target.
    const std::size_t fit = (std::size_t{256} << 20) / (4 * std::max<std::size_t>(n_rows, 1));
    return std::clamp(fit, FEWEST, MOST);
}

template <class Tree>
void configure(Tree& tree, const ForestSettings& s, std::size_t k) {
    tree.max_depth = s.max_depth;
    tree.min_samples_split = s.min_samples_split;
    tree.min_samples_leaf = s.min_samples_leaf;
    tree.max_features = k;
}

// Adds each tree's importances in tree order.
template <class Tree>
void add_importances(const std::vector<Tree>& trees, std::vector<double>& sums) {
    for (const Tree& t : trees)
        for (std::size_t f = 0; f < sums.size() && f < t.feature_importances.size(); ++f)
            sums[f] += t.feature_importances[f];
}

// A count of 0 makes the factor infinite, and sums still at 0 then become NaN.
void scale(std::vector<double>& values, std::uint64_t count) {
    const double factor = 1.0 / static_cast<double>(count);
    for (double& v : values) v *= factor;
}

}  // namespace

// With 10 features both the square root (3.16) and the logarithm (3.32) round up to 4. The floor
// of 1 matters for a single feature, whose logarithm is 0. A given count is returned unclamped;
// draw_candidates takes every feature once it reaches the feature count.
std::size_t resolve_max_features(const helpers::MaxFeatures& rule, std::size_t n_features) {
    const double f = static_cast<double>(n_features);
    switch (rule.kind) {
    case helpers::MaxFeaturesKind::Sqrt: return static_cast<std::size_t>(kit::sat_u64(std::ceil(std::sqrt(f))));
    case helpers::MaxFeaturesKind::Log2:
        return static_cast<std::size_t>(kit::sat_u64(std::max(std::ceil(std::log2(f)), 1.0)));
    case helpers::MaxFeaturesKind::N: return rule.n;
    case helpers::MaxFeaturesKind::All: break;
    }
    return n_features;
}

// Unsigned arithmetic wraps modulo 2^64, and because the multiplier is odd, different tree indexes
// give different states.
std::uint64_t forest_seed(std::uint64_t tree) { return 0x0123456789ABCDEFULL + tree * 0x9E3779B97F4A7C15ULL; }

// Sampling is with replacement, so a row can occur several times or not at all. Row numbers are
// kept in 32 bits, which bounds n. When n is 0 the modulo is never evaluated.
std::vector<std::uint32_t> bootstrap_rows(std::uint64_t tree, std::size_t n) {
    std::vector<std::uint32_t> rows(n);
    XorShiftGenerator gen(forest_seed(tree));
    for (std::size_t j = 0; j < n; ++j) rows[j] = static_cast<std::uint32_t>(gen.next() % n);
    return rows;
}

std::vector<std::uint32_t> class_positions(const std::vector<std::int32_t>& classes,
                                           const std::vector<std::int32_t>& labels, std::size_t n) {
    std::vector<std::uint32_t> out(std::min(n, labels.size()));
    // The binary search needs classes to be ascending and to contain the label: with classes 2, 5,
    // 9 the label 5 becomes 1. An absent label would take the position of the next larger class.
    for (std::size_t r = 0; r < out.size(); ++r)
        out[r] =
            static_cast<std::uint32_t>(std::lower_bound(classes.begin(), classes.end(), labels[r]) - classes.begin());
    return out;
}

std::vector<double> RandomForestRegressor::fit_predict(const double* x, std::size_t n, std::size_t n_features,
                                                       const double* y, const double* x_test, std::size_t m) {
    const std::size_t k = resolve_max_features(settings.max_features, n_features);
    const BinInfo bins = compute_bins(x, n, n_features);
    feature_importances.assign(n_features, 0.0);
    std::vector<double> sums(m, 0.0);
    const std::uint64_t total = settings.n_estimators;
    const std::uint64_t batch = batch_size(n);
    // The step is capped by what is left, so first lands exactly on total: 100 trees in batches of
    // 64 go 0, 64, 100, the second batch holding 36.
    for (std::uint64_t first = 0; first < total; first += std::min(batch, total - first)) {
        std::vector<DecisionTreeRegressor> trees(std::min(batch, total - first));
        // Each chunk is one tree and writes only trees[j], so the workers need no lock. The seed
        // takes first + j; j alone would repeat the same samples in every batch.
        worker_pool::for_each_chunk(trees.size(), 1, [&](std::size_t j, std::size_t, std::size_t) {
            std::vector<std::uint32_t> rows = bootstrap_rows(first + j, n);
            configure(trees[j], settings, k);
            trees[j].fit_rows(y, bins, rows);
        });
        add_importances(trees, feature_importances);
        // Tree by tree over a piece of rows (each row still in tree order).
        linalg::over_rows(m, PARALLEL_MEANS, [&](std::size_t b, std::size_t e) {
            for (const DecisionTreeRegressor& t : trees)
                for (std::size_t r = b; r < e; ++r) sums[r] += t.predict_row(x_test + r * n_features);
        });
    }
    scale(feature_importances, total);
    scale(sums, total);
    return sums;
}

std::vector<std::int32_t> RandomForestClassifier::fit_predict(const double* x, std::size_t n, std::size_t n_features,
                                                              const std::vector<std::int32_t>& labels,
                                                              const double* x_test, std::size_t m) {
    classes = linalg::discover_classes(labels);
    feature_importances.assign(n_features, 0.0);
    if (classes.empty()) {  // nothing to learn or to answer
        scale(feature_importances, settings.n_estimators);
        return {};
    }
    const std::size_t k = resolve_max_features(settings.max_features, n_features);
    const BinInfo bins = compute_bins(x, n, n_features);
    const std::vector<std::uint32_t> class_of_row = class_positions(classes, labels, n);
    ClassTally votes(m, classes.size());
    const std::uint64_t total = settings.n_estimators;
    const std::uint64_t batch = batch_size(n);
    for (std::uint64_t first = 0; first < total; first += std::min(batch, total - first)) {
        std::vector<DecisionTreeClassifier> trees(std::min(batch, total - first));
        worker_pool::for_each_chunk(trees.size(), 1, [&](std::size_t j, std::size_t, std::size_t) {
            DecisionTreeClassifier& tree = trees[j];
            configure(tree, settings, k);
            // Every tree counts in the call's classes: a tree's own classes
            // would be those of its sample, in the same order, and a class
            // missing from a sample never wins a node that has rows.
            prepare(tree, classes, bins);
            std::vector<std::uint32_t> rows = bootstrap_rows(first + j, n);
            // The generator for the split candidates starts from the same seed in every tree; what
            // makes the trees differ is their bootstrap rows.
            XorShiftGenerator gen(TREE_SEED);
            build_node(tree, bins, class_of_row.data(), rows, 0, gen);
            normalise_importances(tree.feature_importances);
        });
        add_importances(trees, feature_importances);
        // The loop still advances through its step expression. All tallies stay at 0, so every
        // class ties and the smallest label is answered.
        if (n == 0) continue;  // a tree without rows casts no vote
        linalg::over_rows(m, PARALLEL_VOTES, [&](std::size_t b, std::size_t e) {
            for (const DecisionTreeClassifier& t : trees)
                for (std::size_t r = b; r < e; ++r) votes.add(r, t.leaf_for(x_test + r * n_features).class_index, 1.0);
        });
    }
    scale(feature_importances, total);
    std::vector<std::int32_t> out(m);
    linalg::over_rows(m, PARALLEL_VOTES, [&](std::size_t b, std::size_t e) {
        // The tally is indexed by class position, so classes turns the winner back into its label.
        for (std::size_t r = b; r < e; ++r) out[r] = classes[votes.first_max(r)];
    });
    return out;
}

}  // namespace tarn::ml::tree
