/*
 * Predicts from the nearest training rows or from class centroids. NeighbourSearch settles on a
 * ball tree or a full scan when constructed; the classifier and regressor then run one search per
 * test row and combine the entries left in the heap. Each range of test rows has its own heap and
 * buffers and writes only its own entries of `out`, so ranges can run on different workers. The
 * centroid model instead keeps its tables between calls, and its predict needs a fit first.
 */
#include "services/ml/neighbors/knn.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "services/ml/linalg/kernels.h"
#include "services/ml/linalg/pieces.h"

namespace tarn::ml::neighbors {

namespace {

constexpr std::size_t PARALLEL_NEIGHBOURS = 64;
constexpr std::size_t PARALLEL_CENTROIDS = 256;

// The floor keeps a neighbour at distance 0 from dividing by 0: it weighs 1e10, while a squared
// distance of 4 weighs 0.5.
double distance_weight(double squared) { return 1.0 / std::max(std::sqrt(squared), 1e-10); }

}  // namespace

NeighbourSearch::NeighbourSearch(const double* rows, std::size_t n_rows, std::size_t n_columns)
    : x(rows), n(n_rows), d(n_columns) {
    if (n >= TREE_FROM_ROWS && d >= 1 && d <= TREE_UP_TO_COLUMNS) tree = BallTree::build(x, n, d);
}

void NeighbourSearch::search(const double* q, std::size_t k, CandidateHeap& heap) const {
    heap.clear();
    // A heap with k = 0 counts as full while empty, so the tree's pruning test would read an entry
    // that isn't there.
    if (k == 0) return;
    if (tree) {
        tree->query(q, heap);
        return;
    }
    // Here a candidate's position is the row itself, while the tree gives positions in its own
    // order; callers go through row_of to cover both.
    for (std::size_t i = 0; i < n; ++i) heap.offer(lane_distance(q, x + i * d, d), i);
}

std::vector<std::int32_t> KNeighborsClassifier::fit_predict(const double* x, std::size_t n, std::size_t d,
                                                            const std::vector<std::int32_t>& labels,
                                                            const double* x_test, std::size_t m) {
    classes = linalg::discover_classes(labels);
    // The binary search relies on sorted classes, and the loop on a label for each of the n rows.
    std::vector<std::uint32_t> class_of_row(n);
    for (std::size_t i = 0; i < n; ++i)
        class_of_row[i] =
            static_cast<std::uint32_t>(std::lower_bound(classes.begin(), classes.end(), labels[i]) - classes.begin());
    const NeighbourSearch search(x, n, d);
    std::vector<std::int32_t> out(m, 0);
    if (classes.empty()) return out;
    linalg::over_rows(m, PARALLEL_NEIGHBOURS, [&](std::size_t b, std::size_t e) {
        CandidateHeap heap(k, n);
        // Votes of the classes the neighbours name, summed in heap order; a
        // class nobody names holds 0 and can never take the lead.
        std::vector<double> votes(classes.size(), 0.0);
        std::vector<std::uint8_t> is_named(classes.size(), 0);
        std::vector<std::uint32_t> named;
        for (std::size_t r = b; r < e; ++r) {
            search.search(x_test + r * d, k, heap);
            for (const Candidate& c : heap.entries()) {
                const std::uint32_t cls = class_of_row[search.row_of(c)];
                if (is_named[cls] == 0) {
                    is_named[cls] = 1;
                    named.push_back(cls);
                }
                votes[cls] += weights == KnnWeights::Distance ? distance_weight(c.distance) : 1.0;
            }
            // In label order, the strict comparison gives a tie to the smaller label. With k = 0
            // nothing is named and the smallest label is the answer.
            std::sort(named.begin(), named.end());
            std::uint32_t best = 0;
            double best_votes = votes[0];
            for (std::uint32_t cls : named)
                if (votes[cls] > best_votes) {
                    best_votes = votes[cls];
                    best = cls;
                }
            out[r] = classes[best];
            // Clearing only the named entries ties the cost per test row to its neighbours, not to
            // the number of classes.
            for (std::uint32_t cls : named) {
                votes[cls] = 0.0;
                is_named[cls] = 0;
            }
            named.clear();
        }
    });
    return out;
}

std::vector<double> KNeighborsRegressor::fit_predict(const double* x, std::size_t n, std::size_t d, const double* y,
                                                     const double* x_test, std::size_t m) {
    const NeighbourSearch search(x, n, d);
    // The heap never takes more than the training rows; its order is the
    // order of the sums.
    const std::size_t capacity = std::min(k, n);
    std::vector<double> out(m, 0.0);
    linalg::over_rows(m, PARALLEL_NEIGHBOURS, [&](std::size_t b, std::size_t e) {
        CandidateHeap heap(capacity, n);
        for (std::size_t r = b; r < e; ++r) {
            search.search(x_test + r * d, capacity, heap);
            double sum = 0.0;
            double weight = 0.0;
            for (const Candidate& c : heap.entries()) {
                const double target = y[search.row_of(c)];
                // Squared distances 1 and 4 with targets 10 and 40 give weights 1 and 0.5, so the
                // result is (10 + 20) / 1.5 = 20; uniform weights give 25.
                if (weights == KnnWeights::Distance) {
                    const double w = distance_weight(c.distance);
                    sum += w * target;
                    weight += w;
                } else {
                    sum += target;
                }
            }
            if (weights == KnnWeights::Uniform) weight = static_cast<double>(heap.entries().size());
            // With no neighbours, when k or n is 0, this is 0 / 0, which is NaN.
            out[r] = sum / weight;
        }
    });
    return out;
}

void NearestCentroid::fit(const double* x, std::size_t n, std::size_t columns,
                          const std::vector<std::int32_t>& labels) {
    classes = linalg::discover_classes(labels);
    d = columns;
    const std::size_t k = classes.size();
    std::vector<std::uint64_t> count(k, 0);
    std::vector<std::uint32_t> class_of_row(n);
    for (std::size_t i = 0; i < n; ++i) {
        class_of_row[i] =
            static_cast<std::uint32_t>(std::lower_bound(classes.begin(), classes.end(), labels[i]) - classes.begin());
        ++count[class_of_row[i]];
    }
    std::vector<std::size_t> slot(k, 0);
    centroid_class.clear();
    bool origin_kept = false;
    // A class without training rows gets a centroid of all zeros, but only the first such class: a
    // second would tie with it on each test row, and predict leaves ties with the earlier class.
    // Counts 0, 5, 0 give centroid_class {0, 1}.
    for (std::size_t c = 0; c < k; ++c) {
        if (count[c] == 0) {
            if (origin_kept) continue;
            origin_kept = true;
        }
        slot[c] = centroid_class.size();
        centroid_class.push_back(static_cast<std::uint32_t>(c));
    }
    centroids.assign(centroid_class.size() * d, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        double* into = centroids.data() + slot[class_of_row[i]] * d;
        for (std::size_t j = 0; j < d; ++j) into[j] += x[i * d + j];
    }
    for (std::size_t s = 0; s < centroid_class.size(); ++s) {
        const std::uint64_t rows = count[centroid_class[s]];
        if (rows == 0) continue;
        const double inv = 1.0 / static_cast<double>(rows);
        for (std::size_t j = 0; j < d; ++j) centroids[s * d + j] *= inv;
    }
}

std::vector<std::int32_t> NearestCentroid::predict(const double* x, std::size_t rows) const {
    std::vector<std::int32_t> out(rows, 0);
    if (classes.empty()) return out;
    linalg::over_rows(rows, PARALLEL_CENTROIDS, [&](std::size_t b, std::size_t e) {
        for (std::size_t r = b; r < e; ++r) {
            std::uint32_t best = 0;
            // A NaN or infinite distance is never below this start value, so a row with no finite
            // distance gets the smallest label.
            double nearest = std::numeric_limits<double>::max();
            for (std::size_t s = 0; s < centroid_class.size(); ++s) {
                const double dist = lane_distance(x + r * d, centroids.data() + s * d, d);
                if (dist < nearest) {
                    nearest = dist;
                    best = centroid_class[s];
                }
            }
            out[r] = classes[best];
        }
    });
    return out;
}

}  // namespace tarn::ml::neighbors
