// The node circles and leaf labels of the top-down forms drawn on the
// vertical layout (triangular and elegant): every node a circle with a white
// ring, every leaf its label centred 14 pixels below it.
#pragma once

#include <string>
#include <vector>

#include "services/plot/statistical/dendrogram/common.h"

namespace tarn::dendrogram::common {

// True where the leaves' names may crowd: they are then classed for the page
// to fit (`svg_footer` with `fit_leaves`).
bool write_top_down_nodes(std::string& out, const std::vector<TreeNode>& nodes, const DendrogramSpec& spec);

}  // namespace tarn::dendrogram::common
