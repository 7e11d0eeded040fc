#include "services/plot/statistical/scatter/colour_ramp.h"

#include <cmath>

#include "kit/numfmt.h"

namespace tarn::scatter {

std::uint32_t ramp_colour(std::uint32_t low, std::uint32_t high, double t) {
    std::uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double lo = static_cast<double>((low >> shift) & 0xffu);
        const double hi = static_cast<double>((high >> shift) & 0xffu);
        const std::uint32_t c = kit::sat_u32(std::round(lo + t * (hi - lo)));
        // Wider than a channel only for a position outside 0..1; the sum keeps it
        // to the colour's 24 bits when written.
        out += c << shift;
    }
    return out & 0xffffffu;
}

}  // namespace tarn::scatter
