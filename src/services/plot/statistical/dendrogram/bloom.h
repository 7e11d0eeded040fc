// The bloom form: a forest drawn as flower-like clusters. The roots stand on
// a sunflower spiral, each node's children evenly round a full circle about
// it on circles that shrink by level, and a translucent halo behind each root
// shows the size of its cluster.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "services/plot/statistical/dendrogram/common.h"
#include "services/plot/statistical/dendrogram/spec.h"

namespace tarn::dendrogram::bloom {

// Places every node below `node`, which stands at (x, y): its children at
// distance `length` about it, the first straight above and the others
// clockwise, their children at 0.55 times that distance about them, and so on.
void place_subtree(std::vector<common::TreeNode>& nodes, std::size_t node, double x, double y, double length);

// The page, or the empty text when the request holds no tree or no root.
std::string render(const DendrogramSpec& spec);

}  // namespace tarn::dendrogram::bloom
