/*
 * Picks colours by palette position, each with its own fallback, so callers need not check the
 * palette's length.
 */
#include "services/plot/statistical/splom/palette_colours.h"

namespace tarn::splom {
namespace {

constexpr std::uint32_t DEFAULT_FIRST = 0x636efa;
constexpr std::uint32_t DEFAULT_SECOND = 0xef553b;

}  // namespace

std::uint32_t dot_colour(const SplomSpec& spec) { return spec.palette.empty() ? DEFAULT_FIRST : spec.palette[0]; }

std::uint32_t line_colour(const SplomSpec& spec) {
    if (spec.palette.empty()) return DEFAULT_SECOND;
    // A one-colour palette gives lines and dots the same colour.
    return spec.palette.size() == 1 ? spec.palette[0] : spec.palette[1];
}

}  // namespace tarn::splom
