// The two-colour ramp of the value-coloured scatter drawings.
#pragma once

#include <cstdint>

namespace tarn::scatter {

// Each channel round(lo + t * (hi - lo)) with halves away from zero, held to
// the 32-bit unsigned range (NaN gives 0, so a NaN position is black).
std::uint32_t ramp_colour(std::uint32_t low, std::uint32_t high, double t);

}  // namespace tarn::scatter
