// Random forests: binned trees, each grown on its own bootstrap sample of the
// training rows from a generator seeded by the tree's index. The features are
// binned once per call and shared by every tree.
//
// A forest is fitted and applied in one pass: the trees are grown in batches,
// and each finished batch is folded, in tree order, into the running sums of
// the importances and of the test rows' predictions or votes before the next
// batch starts. The sums are those of the whole forest in tree order, and the
// tree count is a budget of work, never of memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "services/ml/bindings/helpers.h"
#include "services/ml/tree/decision_tree.h"

namespace tarn::ml::tree {

// The candidate count per split of `rule` for `n_features` features:
// ceil(sqrt(F)), max(ceil(log2(F)), 1), the given count, or F.
std::size_t resolve_max_features(const helpers::MaxFeatures& rule, std::size_t n_features);

// The generator state of forest tree i: 0x0123456789ABCDEF + i·0x9E3779B97F4A7C15.
std::uint64_t forest_seed(std::uint64_t tree);

// The n bootstrap rows of forest tree i: n draws of its generator, each mod n.
std::vector<std::uint32_t> bootstrap_rows(std::uint64_t tree, std::size_t n);

struct ForestSettings {
    std::uint64_t n_estimators = 100;
    std::size_t max_depth = NO_LIMIT;
    std::size_t min_samples_split = 2;
    std::size_t min_samples_leaf = 1;
    helpers::MaxFeatures max_features;
};

struct RandomForestRegressor {
    ForestSettings settings;
    std::vector<double> feature_importances;  // the mean of the trees' importances

    // Fits on the n × F training rows and their targets and answers one
    // prediction per test row (m rows of stride F).
    std::vector<double> fit_predict(const double* x, std::size_t n, std::size_t n_features, const double* y,
                                    const double* x_test, std::size_t m);
};

struct RandomForestClassifier {
    ForestSettings settings;
    std::vector<std::int32_t> classes;  // every label read, distinct, ascending
    std::vector<double> feature_importances;

    // `labels` holds at least n labels; those past the training rows only add
    // classes. Every test row gets the label with the most votes, the smallest
    // among equals; a tree grown on no rows casts no vote. Without classes
    // there is nothing to answer and no prediction is made.
    std::vector<std::int32_t> fit_predict(const double* x, std::size_t n, std::size_t n_features,
                                          const std::vector<std::int32_t>& labels, const double* x_test, std::size_t m);
};

// The class positions of the first n labels in the ascending `classes`.
std::vector<std::uint32_t> class_positions(const std::vector<std::int32_t>& classes,
                                           const std::vector<std::int32_t>& labels, std::size_t n);

}  // namespace tarn::ml::tree
