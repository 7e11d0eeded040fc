/*
 * Builds a tree of balls over the training rows and searches it for the rows nearest a query,
 * keeping candidates in a bounded heap. Building orders the row numbers by recursive halving, then
 * copies the rows in that order so that a leaf scans contiguous memory. A query visits the nearer
 * child first and skips a ball once a full heap shows that nothing in it can be nearer than what
 * is kept. Node i has its centroid at i * d, so nodes and centroids must be added in the same
 * order.
 */
#include "services/ml/neighbors/ball_tree.h"

#include <algorithm>
#include <cmath>

namespace tarn::ml::neighbors {

// The order of the additions is part of the result: regrouping them can change the last bits, and
// with them which of two nearly equal rows counts as nearer. For d = 6, positions 4 and 5 both go
// to s0.
double lane_distance(const double* a, const double* b, std::size_t d) {
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
    std::size_t j = 0;
    for (; j + 4 <= d; j += 4) {
        const double d0 = a[j] - b[j];
        const double d1 = a[j + 1] - b[j + 1];
        const double d2 = a[j + 2] - b[j + 2];
        const double d3 = a[j + 3] - b[j + 3];
        s0 += d0 * d0;
        s1 += d1 * d1;
        s2 += d2 * d2;
        s3 += d3 * d3;
    }
    for (; j < d; ++j) {
        const double e = a[j] - b[j];
        s0 += e * e;
    }
    return ((s0 + s1) + s2) + s3;
}

double plain_distance(const double* a, const double* b, std::size_t d) {
    double s = 0.0;
    for (std::size_t j = 0; j < d; ++j) {
        const double e = a[j] - b[j];
        s += e * e;
    }
    return s;
}

CandidateHeap::CandidateHeap(std::size_t k, std::size_t points) : k_(k) { items_.reserve(std::min(k, points) + 1); }

void CandidateHeap::offer(double distance, std::size_t position) {
    if (k_ == 0) return;
    if (items_.size() < k_) {
        items_.push_back({distance, position});
        // Until the k-th entry arrives the items stay in arrival order. Then sifting runs from the
        // last entry that has a child back to 0; for k = 5 that is v = 1, then 0.
        if (items_.size() == k_ && k_ >= 2)
            for (std::size_t v = k_ / 2; v-- > 0;) sift_down(v);
        return;
    }
    if (items_[0].distance > distance) {
        items_[0] = {distance, position};
        sift_down(0);
    }
}

// Swaps an entry with its larger child until neither child is larger; equal distances don't move.
void CandidateHeap::sift_down(std::size_t v) {
    const std::size_t size = items_.size();
    for (;;) {
        std::size_t largest = v;
        const std::size_t l = 2 * v + 1;
        const std::size_t r = l + 1;
        if (l < size && items_[l].distance > items_[largest].distance) largest = l;
        if (r < size && items_[r].distance > items_[largest].distance) largest = r;
        if (largest == v) return;
        std::swap(items_[v], items_[largest]);
        v = largest;
    }
}

BallTree BallTree::build(const double* x, std::size_t n, std::size_t d) {
    BallTree tree;
    tree.d = d;
    tree.idx.resize(n);
    for (std::size_t i = 0; i < n; ++i) tree.idx[i] = static_cast<std::uint32_t>(i);
    tree.nodes.reserve(2 * n / LEAF_SIZE + 4);
    tree.centroids.reserve((2 * n / LEAF_SIZE + 4) * d);
    if (n > 0) tree.build_rec(x, 0, n);
    tree.data.resize(n * d);
    for (std::size_t p = 0; p < n; ++p)
        std::copy_n(x + static_cast<std::size_t>(tree.idx[p]) * d, d,
                    tree.data.begin() + static_cast<std::ptrdiff_t>(p * d));
    return tree;
}

// Handles the range [start, end) of idx, which must not be empty, since the mean divides by its
// count. Returns the node's number, fixed before any child is added.
std::uint32_t BallTree::build_rec(const double* x, std::size_t start, std::size_t end) {
    const auto number = static_cast<std::uint32_t>(nodes.size());
    const std::size_t count = end - start;
    const std::size_t base = centroids.size();
    centroids.resize(base + d, 0.0);
    for (std::size_t p = start; p < end; ++p) {
        const double* row = x + static_cast<std::size_t>(idx[p]) * d;
        for (std::size_t j = 0; j < d; ++j) centroids[base + j] += row[j];
    }
    const double inv = 1.0 / static_cast<double>(count);
    for (std::size_t j = 0; j < d; ++j) centroids[base + j] *= inv;
    double farthest = 0.0;
    for (std::size_t p = start; p < end; ++p) {
        const double s = plain_distance(centroids.data() + base, x + static_cast<std::size_t>(idx[p]) * d, d);
        if (s > farthest) farthest = s;
    }
    const double radius = std::sqrt(farthest);
    if (count <= LEAF_SIZE) {
        nodes.push_back({radius, LEAF, LEAF, static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end)});
        return number;
    }
    std::size_t column = 0;
    double widest = 0.0;
    for (std::size_t j = 0; j < d; ++j) {
        double lo = x[static_cast<std::size_t>(idx[start]) * d + j];
        double hi = lo;
        for (std::size_t p = start + 1; p < end; ++p) {
            const double v = x[static_cast<std::size_t>(idx[p]) * d + j];
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        if (hi - lo > widest) {
            widest = hi - lo;
            column = j;
        }
    }
    // Splitting by count, not by value, leaves both halves non-empty even if all the rows are
    // equal: 41 rows become 20 and 21.
    const std::size_t half = count / 2;
    auto value = [&](std::uint32_t row) { return d == 0 ? 0.0 : x[static_cast<std::size_t>(row) * d + column]; };
    std::nth_element(idx.begin() + static_cast<std::ptrdiff_t>(start),
                     idx.begin() + static_cast<std::ptrdiff_t>(start + half),
                     idx.begin() + static_cast<std::ptrdiff_t>(end),
                     [&](std::uint32_t a, std::uint32_t b) { return value(a) < value(b); });
    // Pushed before the recursion so that the node's number matches its centroid's place. The
    // children are filled in afterwards by index, since the vector may move its storage as it
    // grows.
    nodes.push_back({radius, 0, 0, static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end)});
    const std::uint32_t left = build_rec(x, start, start + half);
    const std::uint32_t right = build_rec(x, start + half, end);
    nodes[number].left = left;
    nodes[number].right = right;
    return number;
}

void BallTree::query(const double* q, CandidateHeap& heap) const {
    if (!nodes.empty()) query_rec(q, 0, heap);
}

void BallTree::query_rec(const double* q, std::size_t node, CandidateHeap& heap) const {
    const BallNode& b = nodes[node];
    const double dc = plain_distance(q, centroids.data() + node * d, d);
    // By the triangle inequality, no point of the ball is nearer to q than the centroid distance
    // minus the radius. With a farthest squared distance of 4 and a radius of 3, reach is 5 and
    // the ball is skipped from dc = 25. Equality is enough because the heap doesn't take ties.
    if (heap.full()) {
        const double reach = std::sqrt(heap.farthest().distance) + b.radius;
        if (dc >= reach * reach) return;
    }
    if (b.left == LEAF) {
        for (std::size_t p = b.start; p < b.end; ++p) heap.offer(lane_distance(q, data.data() + p * d, d), p);
        return;
    }
    const double dl = plain_distance(q, centroids.data() + static_cast<std::size_t>(b.left) * d, d);
    const double dr = plain_distance(q, centroids.data() + static_cast<std::size_t>(b.right) * d, d);
    // The nearer child is more likely to hold close points, which shrink reach before the other
    // child is tested.
    if (dr < dl) {
        query_rec(q, b.right, heap);
        query_rec(q, b.left, heap);
    } else {
        query_rec(q, b.left, heap);
        query_rec(q, b.right, heap);
    }
}

}  // namespace tarn::ml::neighbors
