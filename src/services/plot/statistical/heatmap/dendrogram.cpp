/*
 * Turns the merge list of average linkage into a binary tree, then walks the tree twice, first for
 * the leaf order and then for one line segment per merge. The second walk depends on the first,
 * since a leaf's position is its rank in that order. Above the size limit no tree is built, and
 * the empty order makes display_order fall back to input order.
 */
#include "services/plot/statistical/heatmap/dendrogram.h"

#include "core/average_linkage.h"

namespace tarn::heatmap {

void collect_leaves(const ClusterTree& tree, std::vector<std::size_t>& out) {
    if (tree.is_leaf()) {
        out.push_back(tree.leaf);
        return;
    }
    collect_leaves(*tree.left, out);
    collect_leaves(*tree.right, out);
}

std::pair<double, double> place(const ClusterTree& tree, const std::vector<double>& leaf_pos,
                                std::vector<MergeSegment>& out) {
    if (tree.is_leaf()) return {leaf_pos[tree.leaf], 0.0};
    const auto [lp, lh] = place(*tree.left, leaf_pos, out);
    const auto [rp, rh] = place(*tree.right, leaf_pos, out);
    // Pushed after both children, so parents come last. A parent sits halfway between its
    // children: leaves at 0 and 1 meet at 0.5, and that cluster meets a leaf at 2 at 1.25.
    out.push_back({lp, lh, rp, rh, tree.height});
    return {(lp + rp) * 0.5, tree.height};
}

Dendrogram hierarchical_dendrogram(const std::vector<std::vector<double>>& vectors) {
    const std::size_t n = vectors.size();
    Dendrogram d;
    if (n > MAX_CLUSTERED) {
        d.max_height = 1.0;
        return d;
    }
    if (n <= 1) {
        if (n == 1) d.order = {0};
        return d;
    }

    // Tree node id: the leaves 0 to n - 1, then merge m as n + m.
    std::vector<std::unique_ptr<ClusterTree>> trees;
    trees.reserve(2 * n - 1);
    for (std::size_t i = 0; i < n; ++i) {
        trees.push_back(std::make_unique<ClusterTree>());
        trees.back()->leaf = i;
    }
    for (const core::LinkageMerge& m : core::average_linkage(vectors)) {
        auto merged = std::make_unique<ClusterTree>();
        merged->height = m.height;
        // The emptied slot stays in the list, because later merges address trees by index.
        merged->left = std::move(trees[m.first]);
        merged->right = std::move(trees[m.second]);
        trees.push_back(std::move(merged));
    }
    const ClusterTree& root = *trees.back();
    collect_leaves(root, d.order);
    std::vector<double> leaf_pos(n, 0.0);
    // Inverts the order: {2, 0, 1} puts leaf 2 at 0, leaf 0 at 1 and leaf 1 at 2.
    for (std::size_t k = 0; k < n; ++k) leaf_pos[d.order[k]] = static_cast<double>(k);
    d.segments.reserve(n - 1);
    place(root, leaf_pos, d.segments);
    d.max_height = root.height > 1e-9 ? root.height : 1e-9;
    return d;
}

std::vector<std::size_t> display_order(const Dendrogram& d, std::size_t n) {
    if (d.order.size() == n) return d.order;
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    return order;
}

}  // namespace tarn::heatmap
