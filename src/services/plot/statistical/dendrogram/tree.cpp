// The tree of a dendrogram request: parent names, or average-linkage
// clustering of rows cut into colour groups.
#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>
#include <unordered_map>

#include "core/average_linkage.h"
#include "services/plot/statistical/dendrogram/common.h"

namespace tarn::dendrogram::common {
namespace {

// The frontier's merge node to split next: the greatest height, the latest of
// equal ones; a NaN height counts below every number. `n` is the leaf count.
std::size_t next_split(const std::vector<std::size_t>& frontier, const std::vector<TreeNode>& nodes, std::size_t n) {
    // The size stands for "none found yet" and is what a frontier of leaves alone returns.
    std::size_t best = frontier.size();
    double best_height = 0;
    for (std::size_t v = 0; v < frontier.size(); ++v) {
        if (frontier[v] < n) continue;
        const double h = nodes[frontier[v]].height;
        const bool first = best == frontier.size();
        // Using >= lets the later of equal heights win. For heights 2, NaN, 2 the choice is index
        // 0, stays there past the NaN, then moves to index 2.
        if (first || std::isnan(best_height) || (!std::isnan(h) && h >= best_height)) {
            best = v;
            best_height = h;
        }
    }
    return best;
}

// Every node of the subtree of `id`, pre-order, each once.
template <class Visit>
void walk_subtree(const std::vector<TreeNode>& nodes, std::size_t id, Visit&& visit) {
    // An explicit stack keeps a very deep tree from exhausting the call stack. The walk ends only
    // if no cycle can be reached from the start node.
    std::vector<std::size_t> stack{id};
    while (!stack.empty()) {
        const std::size_t at = stack.back();
        stack.pop_back();
        visit(at);
        const std::vector<std::size_t>& ch = nodes[at].children;
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
}

}  // namespace

void mark_depth(std::vector<TreeNode>& nodes, std::size_t id, std::size_t depth) {
    std::vector<std::pair<std::size_t, std::size_t>> stack{{id, depth}};
    while (!stack.empty()) {
        const auto [at, d] = stack.back();
        stack.pop_back();
        nodes[at].depth = d;
        const std::vector<std::size_t>& ch = nodes[at].children;
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back({*it, d + 1});
    }
}

// Clears the above_cut mark that the clustering sets on each merge, so only merges above the
// painted subtrees keep it.
void paint(std::vector<TreeNode>& nodes, std::size_t id, std::size_t cluster) {
    walk_subtree(nodes, id, [&](std::size_t at) {
        nodes[at].cluster = cluster;
        nodes[at].above_cut = false;
    });
}

DendrogramTree build_tree_from_values(const std::vector<std::string>& labels,
                                      const std::vector<std::vector<double>>& matrix, std::size_t n,
                                      std::size_t clusters) {
    DendrogramTree tree;
    if (n == 1) {
        tree.nodes.resize(1);
        tree.nodes[0].label = labels[0];
        tree.roots = {0};
        return tree;
    }
    const std::vector<core::LinkageMerge> merges =
        core::average_linkage(std::span<const std::vector<double>>(matrix.data(), n));
    // Leaves take ids 0 to n - 1 and merge m takes n + m. The n - 1 merges of n rows thus fill 2n
    // - 1 nodes, and the last merge, 2n - 2, is the root.
    tree.nodes.resize(2 * n - 1);
    for (std::size_t i = 0; i < n; ++i) tree.nodes[i].label = labels[i];
    for (std::size_t m = 0; m < merges.size(); ++m) {
        TreeNode& node = tree.nodes[n + m];
        node.height = merges[m].height;
        node.above_cut = true;
        node.children = {merges[m].first, merges[m].second};
        tree.nodes[merges[m].first].parent = n + m;
        tree.nodes[merges[m].second].parent = n + m;
    }
    const std::size_t root = 2 * n - 2;

    // The upper bound n matters: a frontier with fewer than n nodes still holds a merge, so the
    // loop below always finds one to split. Zero clusters count as one.
    const std::size_t k = std::min(std::max<std::size_t>(clusters, 1), n);
    std::vector<std::size_t> frontier{root};
    while (frontier.size() < k) {
        const std::size_t v = next_split(frontier, tree.nodes, n);
        const std::size_t split = frontier[v];
        // A group's number is its final place in the frontier. With four leaves, merges 4 = (0, 1)
        // and 5 = (2, 3), 5 the taller, and k = 3, the frontier goes {6}, {4, 5}, {4, 2, 3}:
        // leaves 0 and 1 share group 0, leaf 2 is group 1 and leaf 3 group 2.
        frontier.erase(frontier.begin() + static_cast<std::ptrdiff_t>(v));
        frontier.push_back(tree.nodes[split].children[0]);
        frontier.push_back(tree.nodes[split].children[1]);
    }
    mark_depth(tree.nodes, root, 0);
    for (std::size_t v = 0; v < frontier.size(); ++v) paint(tree.nodes, frontier[v], v);
    tree.roots = {root};
    return tree;
}

DendrogramTree build_tree_from_parents(const std::vector<std::string>& labels,
                                       const std::vector<std::string>& parents, std::size_t n) {
    DendrogramTree tree;
    tree.nodes.resize(n);
    // The keys are views into `labels`, which outlives this local map.
    std::unordered_map<std::string_view, std::size_t> index;
    index.reserve(n);
    for (std::size_t i = 0; i < n; ++i) index[labels[i]] = i;  // a later duplicate replaces the earlier
    for (std::size_t i = 0; i < n; ++i) {
        tree.nodes[i].label = labels[i];
        const auto found = parents[i].empty() ? index.end() : index.find(parents[i]);
        if (found == index.end()) {
            // An empty or unknown parent name makes a root. A node naming itself is found, so it
            // becomes its own child and not a root.
            tree.roots.push_back(i);
        } else {
            tree.nodes[found->second].children.push_back(i);
            tree.nodes[i].parent = found->second;
        }
    }
    // Walk down from the roots; a node on or below a cycle is never reached
    // and keeps depth 0 and group 0.
    std::vector<std::pair<std::size_t, std::size_t>> stack;
    stack.reserve(tree.roots.size());
    for (std::size_t r = 0; r < tree.roots.size(); ++r) stack.push_back({tree.roots[r], r});
    std::size_t deepest = 0;
    while (!stack.empty()) {
        const auto [at, r] = stack.back();
        stack.pop_back();
        TreeNode& node = tree.nodes[at];
        node.cluster = r;
        deepest = std::max(deepest, node.depth);
        for (std::size_t child : node.children) {
            // The depth is set before the child is pushed, because it is read when the child is
            // popped. Each node has at most one parent, so none is pushed twice.
            tree.nodes[child].depth = node.depth + 1;
            stack.push_back({child, r});
        }
    }
    // Heights count levels up from the deepest one: with deepest 3, a root gets 3 and a leaf at
    // depth 1 gets 2. When there are only roots, top is 1 and each gets height 1, not 0.
    const std::size_t top = deepest == 0 ? 1 : deepest;
    for (TreeNode& node : tree.nodes) node.height = static_cast<double>(top) - static_cast<double>(node.depth);
    return tree;
}

// A matrix takes precedence over parent names, even when missing labels then leave no tree. The
// shorter list sets n, so surplus entries are ignored and the builders can index both lists up to
// n.
std::optional<DendrogramTree> tree_for(const DendrogramSpec& spec) {
    if (!spec.matrix.empty()) {
        const std::size_t n = std::min(spec.matrix.size(), spec.labels.size());
        if (n == 0) return std::nullopt;
        return build_tree_from_values(spec.labels, spec.matrix, n, spec.clusters);
    }
    const std::size_t n = std::min(spec.labels.size(), spec.parents.size());
    if (n == 0) return std::nullopt;
    return build_tree_from_parents(spec.labels, spec.parents, n);
}

}  // namespace tarn::dendrogram::common
