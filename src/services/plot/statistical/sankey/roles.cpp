/*
 * Marks sending and receiving nodes in one pass over the edges; repeated edges change nothing, and
 * a self-loop sets both flags.
 */
#include "services/plot/statistical/sankey/roles.h"

#include <cstddef>
#include <cstdint>

namespace tarn::sankey {

NodeRoles node_roles(const SankeySpec& spec) {
    const std::size_t n = spec.labels.size();
    const std::size_t m = spec.edge_count();
    auto valid = [n](std::int32_t i) { return i >= 0 && static_cast<std::size_t>(i) < n; };
    NodeRoles r{std::vector<char>(n, 0), std::vector<char>(n, 0)};
    for (std::size_t k = 0; k < m; ++k) {
        // Each end is checked alone, so a bad source still leaves a valid target marked.
        if (valid(spec.sources[k])) r.sends[static_cast<std::size_t>(spec.sources[k])] = 1;
        if (valid(spec.targets[k])) r.receives[static_cast<std::size_t>(spec.targets[k])] = 1;
    }
    return r;
}

}  // namespace tarn::sankey
