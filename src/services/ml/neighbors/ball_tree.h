// Nearest-neighbour search: the bounded candidate heap, the two distance sums
// and the ball tree, a binary tree of balls over the training rows that the
// k-nearest-neighbour entries build for many rows of few columns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tarn::ml::neighbors {

// Squared distance between two rows of d values in four lanes (positions j mod
// 4), the d mod 4 values left over added to lane 0: ((s0 + s1) + s2) + s3.
double lane_distance(const double* a, const double* b, std::size_t d);
// Squared distance summed left to right (the tree's centroid distances).
double plain_distance(const double* a, const double* b, std::size_t d);

struct Candidate {
    double distance;  // squared
    std::size_t position;
};

// At most k candidates; once full, a max-heap on the squared distance with
// the farthest kept candidate first. A candidate as far as the farthest kept
// one is not taken, so among equally distant points the first met stays. The
// storage holds min(k, n) entries: k beyond the number of points never needs
// more room, so a huge k costs no memory.
class CandidateHeap {
public:
    CandidateHeap(std::size_t k, std::size_t points);

    void offer(double distance, std::size_t position);
    void clear() { items_.clear(); }
    bool full() const { return items_.size() >= k_; }
    const Candidate& farthest() const { return items_[0]; }
    std::span<const Candidate> entries() const { return items_; }

private:
    void sift_down(std::size_t v);

    std::size_t k_;
    std::vector<Candidate> items_;
};

struct BallNode {
    double radius;  // the largest distance from the centroid to a point of the node
    std::uint32_t left;
    std::uint32_t right;  // both LEAF in a leaf
    std::uint32_t start;  // the node covers positions [start, end) of idx and data
    std::uint32_t end;
};

struct BallTree {
    static constexpr std::uint32_t LEAF = 0xFFFFFFFFu;
    static constexpr std::size_t LEAF_SIZE = 40;

    std::vector<BallNode> nodes;     // pre-order, the root first
    std::vector<double> centroids;   // d per node
    std::vector<std::uint32_t> idx;  // training row of each position
    std::vector<double> data;        // the training rows in idx order
    std::size_t d = 0;

    static BallTree build(const double* x, std::size_t n, std::size_t d);
    // Offers the nearest points to q to the heap (positions of `data`, rows
    // through idx); the heap prunes with its k, which must be at least 1.
    void query(const double* q, CandidateHeap& heap) const;

private:
    std::uint32_t build_rec(const double* x, std::size_t start, std::size_t end);
    void query_rec(const double* q, std::size_t node, CandidateHeap& heap) const;
};

}  // namespace tarn::ml::neighbors
