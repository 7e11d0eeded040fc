// The matrix Sankey: nodes that only send are jittered dots in a grid on the
// left, nodes that receive are circles on one column at the right, sized by
// their inflow, and every edge a faint curve from dot to circle.
#pragma once

#include <cstdint>
#include <string>

#include "services/plot/statistical/sankey/spec.h"

namespace tarn::sankey::matrix {

// The whole page, or the empty text (no page id taken) when there are no
// labels, no edges, no receiving node or no node that only sends.
std::string render(const SankeySpec& spec);

// The fixed place of a dot in its cell: the output mix of the SplitMix64
// generator applied to z XOR 0x9e3779b97f4a7c15, all in wrapping 64 bits.
std::uint64_t jitter(std::uint64_t z);

}  // namespace tarn::sankey::matrix
