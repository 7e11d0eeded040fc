// Bottom-up clustering of numeric vectors with average linkage: the display
// order of the vectors and the merge tree as line segments in leaf units and
// merge heights, ready to be scaled onto a page.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace tarn::heatmap {

// More vectors than this are not clustered (the table and the rescans grow
// with the square and the cube of their number).
inline constexpr std::size_t MAX_CLUSTERED = 500;

// A merge tree: a leaf holds the index of one input vector; an inner node owns
// its two subtrees and its merge height.
struct ClusterTree {
    std::size_t leaf = 0;
    double height = 0;
    std::unique_ptr<ClusterTree> left;
    std::unique_ptr<ClusterTree> right;

    bool is_leaf() const { return !left; }
};

struct MergeSegment {
    double left_pos;
    double left_height;
    double right_pos;
    double right_height;
    double merge_height;
};

struct Dendrogram {
    std::vector<std::size_t> order;  // input indices in display order; empty above MAX_CLUSTERED
    std::vector<MergeSegment> segments;  // one per merge, children before parents
    double max_height = 1e-9;
};

// Average-linkage clustering of n >= 1 vectors (lengths may differ; the
// distance runs over the common length). Ties go to the first pair in scan
// order; a merged cluster joins the end of the active list.
Dendrogram hierarchical_dendrogram(const std::vector<std::vector<double>>& vectors);

// The display order of n vectors: the dendrogram's leaf order, or the input
// order when there were too many vectors to cluster.
std::vector<std::size_t> display_order(const Dendrogram& d, std::size_t n);

// Appends the leaf indices of the tree, left subtree first.
void collect_leaves(const ClusterTree& tree, std::vector<std::size_t>& out);

// Appends the segments of the tree in post-order; the root's (position, height).
std::pair<double, double> place(const ClusterTree& tree, const std::vector<double>& leaf_pos,
                                std::vector<MergeSegment>& out);

}  // namespace tarn::heatmap
