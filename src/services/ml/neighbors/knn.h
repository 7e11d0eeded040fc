// k-nearest-neighbour classification and regression, and the nearest-centroid
// classifier. The neighbour entries search by brute force, or through a ball
// tree when there are at least 5,000 training rows of 1 to 12 columns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "services/ml/neighbors/ball_tree.h"

namespace tarn::ml::neighbors {

enum class KnnWeights : std::uint8_t { Uniform, Distance };

// The tree is built from this many rows, for at most 12 columns (and at least
// one: rows without columns have nothing to split on).
inline constexpr std::size_t TREE_FROM_ROWS = 5000;
inline constexpr std::size_t TREE_UP_TO_COLUMNS = 12;

// The training rows (n × d, row-major, not copied: they are only read) and
// the search over them.
struct NeighbourSearch {
    const double* x = nullptr;
    std::size_t n = 0;
    std::size_t d = 0;
    std::optional<BallTree> tree;

    NeighbourSearch(const double* rows, std::size_t n_rows, std::size_t n_columns);
    // Fills `heap` with the neighbours of q; training row numbers of the
    // entries through `row_of`. Nothing is searched when the heap takes none.
    void search(const double* q, std::size_t k, CandidateHeap& heap) const;
    std::size_t row_of(const Candidate& c) const { return tree ? tree->idx[c.position] : c.position; }
};

struct KNeighborsClassifier {
    std::size_t k = 5;
    KnnWeights weights = KnnWeights::Uniform;
    std::vector<std::int32_t> classes;  // every label given, distinct, ascending

    // One label per test row: the class with the most votes, the smallest
    // among equals; with no neighbour, the smallest label. Needs a class.
    std::vector<std::int32_t> fit_predict(const double* x, std::size_t n, std::size_t d,
                                          const std::vector<std::int32_t>& labels, const double* x_test, std::size_t m);
};

struct KNeighborsRegressor {
    std::size_t k = 5;
    KnnWeights weights = KnnWeights::Uniform;

    // The plain or distance-weighted mean of the neighbours' targets; NaN
    // without neighbours.
    std::vector<double> fit_predict(const double* x, std::size_t n, std::size_t d, const double* y,
                                    const double* x_test, std::size_t m);
};

struct NearestCentroid {
    std::vector<std::int32_t> classes;
    // The class mean of every class with training rows, and one origin for the
    // first class without (every later one shares it and could never win), in
    // class order.
    std::vector<std::uint32_t> centroid_class;
    std::vector<double> centroids;
    std::size_t d = 0;

    void fit(const double* x, std::size_t n, std::size_t d, const std::vector<std::int32_t>& labels);
    // The class of the nearest centroid, the smallest label among equals.
    // Needs a class.
    std::vector<std::int32_t> predict(const double* x, std::size_t rows) const;
};

}  // namespace tarn::ml::neighbors
