// Lighter shades of a bar colour for the gradient fills of the themed bar
// renderers.
#pragma once

#include <cstdint>

namespace tarn::common {

// Each channel of `rgb` moved the fraction `f` of the way toward the same
// channel of `target`, rounded half away from zero: tint(c, 0xffffff, 0.35)
// is c lightened by 35 %. Only the low 24 bits of either colour count.
std::uint32_t tint(std::uint32_t rgb, std::uint32_t target, double f);

inline constexpr std::uint32_t WHITE = 0xffffff;

}  // namespace tarn::common
