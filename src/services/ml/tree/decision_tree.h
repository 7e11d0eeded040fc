// Binned CART trees: the classification tree (Gini impurity) and the regression
// tree (variance reduction), grown on a `BinInfo`. They are the single-tree
// entries' models and the base learners of the forests, gradient boosting and
// AdaBoost, which drive the growth pieces below themselves.
//
// Nodes are kept in pre-order: a node before its subtrees, its whole left
// subtree before its right one, so the root is node 0. Growth uses a work list
// instead of recursion (an unlimited depth can reach 255 levels per feature),
// visiting nodes in exactly the recursive order, so the generator draws and
// the node numbers are those of the recursion.
//
// Class counts, candidate counts and bin tables are sized from the call: any
// number of classes and features works. Rows are numbered in 32 bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "services/ml/generators.h"
#include "services/ml/tree/binning.h"

namespace tarn::ml::tree {

inline constexpr std::size_t NO_LIMIT = std::numeric_limits<std::size_t>::max();
// The fixed start of the candidate-feature generator of every fit.
inline constexpr std::uint64_t TREE_SEED = 0x0123456789ABCDEFULL;

// Named by the request; every value grows with the Gini index.
enum class TreeCriterion : std::uint8_t { Gini, Entropy, Mse };

struct ClassifierNode {
    bool is_leaf = true;
    std::size_t n_samples = 0;
    // A split: rows whose value of `feature` is at most `threshold` go left.
    std::size_t feature = 0;
    double threshold = 0.0;
    std::size_t left = 0;
    std::size_t right = 0;
    // A leaf: the predicted label, its position in the tree's classes, the
    // count (or weight) of its class and, when kept, of every class.
    std::int32_t label = 0;
    std::uint32_t class_index = 0;
    double leaf_weight = 0.0;
    std::vector<double> class_counts;
};

struct DecisionTreeClassifier {
    std::size_t max_depth = NO_LIMIT;
    std::size_t min_samples_split = 2;
    std::size_t min_samples_leaf = 1;
    std::optional<std::size_t> max_features;  // absent: every feature
    TreeCriterion criterion = TreeCriterion::Gini;
    std::size_t n_classes = 0;
    std::vector<std::int32_t> classes;
    std::size_t n_features = 0;  // the row stride of prediction
    std::vector<double> feature_importances;
    bool need_dist = false;
    std::vector<ClassifierNode> nodes;

    // Fits on one label per row of `bins` (labels past the rows only add classes).
    void fit_with_bins(const std::vector<std::int32_t>& labels, const BinInfo& bins);
    // One label per row of the row-major `x` (stride `n_features`); a NaN goes right.
    std::vector<std::int32_t> predict(const double* x, std::size_t rows) const;
    // The leaf node a row reaches.
    const ClassifierNode& leaf_for(const double* row) const;
};

// Leaves keep per-class counts only up to this many classes: nothing reads
// them beyond it, and thousands of classes over thousands of leaves would not
// fit in memory.
inline constexpr std::size_t MAX_KEPT_CLASS_COUNTS = 64;

// Before growth: the classes, empty nodes, zero importances for the features
// of `bins`.
void prepare(DecisionTreeClassifier& tree, std::vector<std::int32_t> classes, const BinInfo& bins);
// Grows the subtree over `rows` (row numbers of `bins`, reordered in place) at
// `depth`; `class_of_row` gives each row's position in the tree's classes.
// Returns the index of the subtree's root.
std::size_t build_node(DecisionTreeClassifier& tree, const BinInfo& bins, const std::uint32_t* class_of_row,
                       std::span<std::uint32_t> rows, std::size_t depth, XorShiftGenerator& gen);
// The same with a weight per row (every leaf keeps its class weights);
// importances are left as they are summed.
std::size_t build_node_weighted(DecisionTreeClassifier& tree, const BinInfo& bins, const std::uint32_t* class_of_row,
                                const double* weights, std::span<std::uint32_t> rows, std::size_t depth,
                                XorShiftGenerator& gen);
// Importances divided by their sum when it is positive.
void normalise_importances(std::vector<double>& importances);

struct RegressorNode {
    bool is_leaf = true;
    std::size_t n_samples = 0;
    double value = 0.0;  // the mean target of the node's rows (kept on splits too)
    std::size_t feature = 0;
    double threshold = 0.0;
    std::size_t left = 0;
    std::size_t right = 0;
};

struct DecisionTreeRegressor {
    std::size_t max_depth = NO_LIMIT;
    std::size_t min_samples_split = 2;
    std::size_t min_samples_leaf = 1;
    std::optional<std::size_t> max_features;
    std::size_t n_features = 0;
    std::vector<double> feature_importances;
    std::vector<RegressorNode> nodes;

    // Fits on one target per row of `bins`.
    void fit_with_bins(const std::vector<double>& targets, const BinInfo& bins);
    // Fits on `rows` (row numbers of `bins`, repeats allowed, reordered in
    // place): the same tree as on a copy of those rows in that order.
    void fit_rows(const double* targets, const BinInfo& bins, std::span<std::uint32_t> rows);
    std::vector<double> predict(const double* x, std::size_t rows) const;
    // The index of the leaf node a row reaches.
    std::size_t leaf_index(const double* row) const;
    double predict_row(const double* row) const { return nodes[leaf_index(row)].value; }
};

// The row numbers 0 … n−1.
std::vector<std::uint32_t> all_rows(std::size_t n);

}  // namespace tarn::ml::tree
