// The hourglass Sankey: nodes that only send are dots in one column at the
// left, nodes that receive are segments of a ring at the right, and every
// drawn edge runs from its dot through one shared waist point to its slot on
// the target's segment.
#pragma once

#include <string>

#include "services/plot/statistical/sankey/spec.h"

namespace tarn::sankey::hourglass {

// The whole page, or the empty text (no page id taken) when there are no
// labels, no edges, no node that only sends or no node that receives.
std::string render(const SankeySpec& spec);

}  // namespace tarn::sankey::hourglass
