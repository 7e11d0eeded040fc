// The sum every bar layout uses for pixel positions.
#pragma once

#include <cstdint>

#include "kit/numfmt.h"

namespace tarn::bar {

// Layout sums run in double, where every 32-bit sum is exact, and come back
// saturated at the 32-bit limits: a huge picture size gives a clamped picture,
// never an overflow.
inline std::int32_t add(double a, double b) { return kit::sat_i32(a + b); }

}  // namespace tarn::bar
