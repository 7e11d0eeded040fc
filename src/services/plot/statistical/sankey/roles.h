// Which nodes send and which receive: the split the hourglass and matrix
// pictures make between their two kinds of node.
#pragma once

#include <vector>

#include "services/plot/statistical/sankey/spec.h"

namespace tarn::sankey {

// Per node (indexed by node number, one entry per label) 1 when it is the
// source (`sends`) or the target (`receives`) of at least one edge; an edge
// end outside the nodes counts for nothing.
struct NodeRoles {
    std::vector<char> sends;
    std::vector<char> receives;
};
NodeRoles node_roles(const SankeySpec& spec);

}  // namespace tarn::sankey
