#include "services/plot/statistical/common/tint.h"

#include <cmath>

#include "kit/numfmt.h"

namespace tarn::common {

std::uint32_t tint(std::uint32_t rgb, std::uint32_t target, double f) {
    std::uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double c = static_cast<double>((rgb >> shift) & 0xffu);
        const double t = static_cast<double>((target >> shift) & 0xffu);
        // A fraction outside 0..1 would leave the channel range; sat_u8 keeps it a colour.
        const std::uint32_t channel = kit::sat_u8(std::round(c + (t - c) * f));
        out |= channel << shift;
    }
    return out;
}

}  // namespace tarn::common
