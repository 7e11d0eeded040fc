// The isolation forest: random trees that split on a random feature at a
// random value isolate unusual rows in few steps. A call fits the forest on
// the training rows, sets a score threshold from their scores and a
// contamination share, and labels rows −1 (anomaly) or 1.
//
// Trees are grown in batches and each batch's path lengths are added to the
// rows' running sums in tree order before the next batch starts, so the tree
// count is a budget of work, never of memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "services/ml/generators.h"

namespace tarn::ml::anomaly {

struct IsolationNode {
    double threshold = 0.0;     // the split value; 0.0 in a leaf
    std::int32_t feature = -1;  // −1 marks a leaf
    std::int32_t left = -1;
    std::int32_t right = -1;
    std::uint32_t size = 0;  // subsample entries that reached the node, repeats counted
    std::uint16_t depth = 0;
};

struct IsolationTree {
    std::vector<IsolationNode> nodes;  // the root first, every parent before its children
    std::uint16_t height_limit = 0;

    // Grows the tree over the subsample `entries` (training row numbers) of
    // the n × d row-major `x`, from `gen` as the subsample draws left it.
    void build(const double* x, std::size_t d, std::vector<std::uint32_t> entries, MixGenerator& gen);
    // depth of the leaf a row reaches + c(its size).
    double path_length(const double* row) const;

private:
    // Per node, depth + c(size): a leaf's path length, worked out once.
    std::vector<double> paths_;

    std::int32_t build_rec(const double* x, std::size_t d, std::span<const std::uint32_t> entries, std::uint16_t depth,
                           MixGenerator& gen);
};

// c(s), the average path length of an unsuccessful search among s entries:
// 0 below 2, 1 at 2, else 2·(ln(s − 1) + γ) − 2·(s − 1)/s.
double path_correction(double s);

struct IsolationForest {
    std::uint64_t n_estimators = 100;
    std::uint64_t max_samples = 256;
    double contamination = 0.1;
    std::uint64_t seed = 42;
    std::size_t sample_size = 0;  // psi, set by the fit
    double threshold = 0.0;       // set by the fit

    // Fits on the n × d training rows and labels the m test rows, or the
    // training rows when there are none. Without rows or features no tree can
    // be grown: every labelled row is then 1, as with no trees at all.
    std::vector<std::int32_t> fit_predict(const double* x, std::size_t n, std::size_t d, const double* x_test,
                                          std::size_t m);
};

}  // namespace tarn::ml::anomaly
