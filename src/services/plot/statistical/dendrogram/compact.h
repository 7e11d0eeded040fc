// The folding of the compact form: the top three levels of the tree stay,
// every subtree hanging from a node at depth 2 gives way to one triangle.
// Every walk here runs without recursion, in pre-order, children in list order.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "services/plot/statistical/dendrogram/common.h"

namespace tarn::dendrogram::compact {

// Depth first from each root in turn: every node at depth 2 and every node at
// depth 0 or 1 without children (the walk descends only below depths 0 and 1).
std::vector<std::size_t> collapse_frontier(const std::vector<common::TreeNode>& nodes,
                                           const std::vector<std::size_t>& roots);

// Appends the nodes below `node` in pre-order (not `node` itself).
void collect_descendants(const std::vector<common::TreeNode>& nodes, std::size_t node, std::vector<std::size_t>& out);

// Appends the leaves below `node` depth first (`node` itself when it is a leaf).
void collect_leaves(const std::vector<common::TreeNode>& nodes, std::size_t node, std::vector<std::size_t>& out);

// Which nodes the frontier hides: the descendants of every frontier node.
std::vector<char> hidden_set(const std::vector<common::TreeNode>& nodes, const std::vector<std::size_t>& frontier);

// The triangle and leaf count of every folded frontier node, in frontier order.
void write_folded_marks(std::string& out, const std::vector<common::TreeNode>& nodes,
                        const std::vector<std::size_t>& frontier, const std::vector<std::uint32_t>& pal);

}  // namespace tarn::dendrogram::compact
