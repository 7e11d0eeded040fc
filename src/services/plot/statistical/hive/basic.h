// The one renderer of the hive plot: a spoke per axis, each node on the spoke
// of its category at the distance of its value, straight or centre-bent edges.
#pragma once

#include <string>

#include "services/plot/statistical/hive/spec.h"

namespace tarn::hive::basic {

// The whole page, or the empty text (no page id taken) without axes. Nodes
// whose category names no axis stand at (0, 0); edges with an index outside
// the nodes are skipped.
std::string render_impl(const HiveSpec& spec, HiveFlags flags);

}  // namespace tarn::hive::basic
