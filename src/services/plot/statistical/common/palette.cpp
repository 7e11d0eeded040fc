/*
 * Looks colours up cyclically, with the default palette in place of an empty one, which also keeps
 * the modulo from dividing by zero.
 */
#include "services/plot/statistical/common/palette.h"

#include "services/plot/chart_input/types.h"

namespace tarn::common {

std::uint32_t palette_color(std::span<const std::uint32_t> palette, std::size_t i) {
    if (palette.empty()) {
        const auto& fallback = chart_input::DEFAULT_PALETTE;
        return fallback[i % fallback.size()];
    }
    // With three colours, i = 4 gives entry 1.
    return palette[i % palette.size()];
}

std::size_t palette_size(std::span<const std::uint32_t> palette) {
    // Must choose the same palette as palette_color, or the cycle length would not match its
    // colours.
    return palette.empty() ? chart_input::DEFAULT_PALETTE.size() : palette.size();
}

}  // namespace tarn::common
