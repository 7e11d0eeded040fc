// Bottom-up clustering with average linkage: the one clustering kernel behind
// the clustered heatmap and the dendrogram family. It answers the merges only;
// each caller builds its own tree, order or drawing from them.
//
// The rule: distances are Euclidean over the positions both rows have (rows
// without a common position are 0 apart); the linkage of two clusters is the
// sum of the distances between their members, the smaller cluster's members
// in the outer loop and the larger's in the inner, both in member order,
// divided by the product of the member counts; each round merges the pair of
// active clusters of smallest linkage, the pair of lower ids winning a tie
// (and the two lowest ids when no linkage is below infinity); the merged
// cluster gets the next id (n, n + 1, ...) and the members of the smaller id
// followed by those of the larger.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace tarn::core {

// One merge: the two cluster ids joined (first < second) and the linkage at
// which they were joined.
struct LinkageMerge {
    std::size_t first;
    std::size_t second;
    double height;

    bool operator==(const LinkageMerge&) const = default;
};

// The n - 1 merges of the first n rows, in merge order (none for n below 2).
// A rescan of every active pair each round would take cubic time; here each
// pair's linkage is summed once, when the younger cluster forms (the same sum,
// bit for bit, that a rescan makes each round), and every cluster keeps its
// nearest younger neighbour, so the merges and heights are those of the
// rescan. Needs an n by n table of doubles (and n more doubles for each
// merged cluster not yet joined): throws std::bad_alloc when the machine
// cannot hold the table.
std::vector<LinkageMerge> average_linkage(std::span<const std::vector<double>> rows);

// The Euclidean distance over the common positions of two rows.
double common_distance(std::span<const double> a, std::span<const double> b);

}  // namespace tarn::core
