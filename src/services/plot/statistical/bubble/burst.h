// The fixed sideways scatter of the burst chart's bubbles.
#pragma once

#include <cstddef>

namespace tarn::bubble::burst {

// The jitter of point i in [-1, 1): the SplitMix64 mix of (2i) XOR
// 0x9e3779b97f4a7c14, modulo 1,000,000, scaled to the interval.
double jitter(std::size_t i);

}  // namespace tarn::bubble::burst
