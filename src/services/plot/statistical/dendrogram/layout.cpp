// Leaf order and the top-down and left-to-right layouts of a dendrogram tree.
#include <algorithm>
#include <cmath>

#include "services/plot/statistical/dendrogram/common.h"

namespace tarn::dendrogram::common {

// Children go on the stack in reverse, so they pop in stored order and the leaves of one subtree
// come out side by side. The layouts space leaves by their index in this list.
std::vector<std::size_t> ordered_leaves(const std::vector<TreeNode>& nodes) {
    // A walk from the roots reaches each node once (one parent each) and never
    // enters a cycle of parent names; the leaves below one follow at the end.
    std::vector<std::size_t> leaves;
    std::vector<char> reached(nodes.size(), 0);
    std::vector<std::size_t> stack;
    for (std::size_t r = 0; r < nodes.size(); ++r) {
        if (nodes[r].parent) continue;
        stack.push_back(r);
        while (!stack.empty()) {
            const std::size_t at = stack.back();
            stack.pop_back();
            reached[at] = 1;
            const std::vector<std::size_t>& ch = nodes[at].children;
            if (ch.empty()) leaves.push_back(at);
            for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
        }
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!reached[i] && nodes[i].children.empty()) leaves.push_back(i);
    }
    return leaves;
}

std::vector<std::size_t> deepest_first(const std::vector<TreeNode>& nodes) {
    // A counting sort by depth: stable, and linear however deep the tree.
    std::size_t deepest = 0;
    for (const TreeNode& node : nodes) deepest = std::max(deepest, node.depth);
    // Each count is stored one slot right of its bucket, so the prefix sum leaves start[b] at the
    // first free place of bucket b, bucket 0 being the deepest level. Depths 0, 1, 1 give counts
    // {0, 2, 1}, then starts {0, 2, 3} and the order 1, 2, 0.
    std::vector<std::size_t> start(deepest + 2, 0);
    for (const TreeNode& node : nodes) ++start[deepest - node.depth + 1];
    for (std::size_t d = 1; d < start.size(); ++d) start[d] += start[d - 1];
    std::vector<std::size_t> order(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) order[start[deepest - nodes[i].depth]++] = i;
    return order;
}

// The layouts divide by this. The floor keeps a tree whose heights are all zero from computing 0 /
// 0; its nodes then land at the far end of the depth span.
double tallest(const std::vector<TreeNode>& nodes) {
    double top = 0;
    for (const TreeNode& node : nodes) {
        if (node.height > top) top = node.height;  // NaN never compares greater
    }
    return std::max(top, 1e-9);
}

void assign_positions_vertical(std::vector<TreeNode>& nodes, double width, double height, double left,
                               double right, double top, double bottom) {
    if (nodes.empty()) return;
    const double maxh = tallest(nodes);
    const std::vector<std::size_t> leaves = ordered_leaves(nodes);
    // A lone leaf takes the left margin, since the spacing below would divide by zero.
    if (leaves.size() == 1) nodes[leaves[0]].x = left;
    if (leaves.size() >= 2) {
        const double span = width - left - right;
        const double last = static_cast<double>(leaves.size() - 1);
        for (std::size_t i = 0; i < leaves.size(); ++i) nodes[leaves[i]].x = left + static_cast<double>(i) * span / last;
    }
    const double depth_span = height - top - bottom;
    // A parent averages the x of its children, so deeper nodes must be placed first; leaves keep
    // the slot set above.
    for (std::size_t id : deepest_first(nodes)) {
        TreeNode& node = nodes[id];
        if (!node.children.empty()) {
            double sum = 0;
            for (std::size_t c : node.children) sum += nodes[c].x;
            node.x = sum / static_cast<double>(node.children.size());
        }
        // The tallest node lands on the top margin and height 0 on the bottom one. With maxh 4,
        // top 50 and a depth span of 400, height 1 gives 50 + 0.75 * 400 = 350.
        node.y = top + (1 - node.height / maxh) * depth_span;
    }
}

// The vertical scheme with the axes swapped: leaves are spread down the page and height runs
// leftwards, the tallest node on the left margin.
void assign_positions_horizontal(std::vector<TreeNode>& nodes, double width, double height, double left,
                                 double right, double top, double bottom) {
    if (nodes.empty()) return;
    const double maxh = tallest(nodes);
    const std::vector<std::size_t> leaves = ordered_leaves(nodes);
    const double step = leaves.size() >= 2 ? (height - top - bottom) / static_cast<double>(leaves.size() - 1) : 0.0;
    for (std::size_t i = 0; i < leaves.size(); ++i) nodes[leaves[i]].y = top + static_cast<double>(i) * step;
    const double depth_span = width - left - right;
    for (std::size_t id : deepest_first(nodes)) {
        TreeNode& node = nodes[id];
        if (!node.children.empty()) {
            double sum = 0;
            for (std::size_t c : node.children) sum += nodes[c].y;
            node.y = sum / static_cast<double>(node.children.size());
        }
        node.x = left + (1 - node.height / maxh) * depth_span;
    }
}

std::vector<std::uint64_t> subtree_sizes(const std::vector<TreeNode>& nodes) {
    std::vector<std::uint64_t> size(nodes.size(), 1);
    // Deepest first, a node's own count is complete before it is added to its parent: a chain of
    // three counts 1, 2, 3 upwards.
    for (std::size_t id : deepest_first(nodes)) {
        if (nodes[id].parent) size[*nodes[id].parent] += size[id];
    }
    return size;
}

}  // namespace tarn::dendrogram::common
