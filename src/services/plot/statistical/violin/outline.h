// The outline of one vertical violin: a closed path from a density curve,
// carrying the hover attributes of its group.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "services/plot/statistical/common/frame.h"

namespace tarn::violin {

// Which halves of a violin are drawn.
inline constexpr std::uint8_t BOTH_SIDES = 0;
inline constexpr std::uint8_t LEFT_SIDE = 1;
inline constexpr std::uint8_t RIGHT_SIDE = 2;  // as is any other code

// One hover row of the outline: written as data-kv-<key> in the two-decimal
// form, or short of its power of ten where that writes it as zero
// (`kit::put_f2_keeping_small`).
struct HoverPair {
    std::string_view key;
    double value;
};
using HoverPairs = std::array<HoverPair, 5>;

struct OutlineStyle {
    std::int32_t cx = 0;          // the centre line
    std::int32_t half_width = 0;  // drawn where the density equals dmax
    std::uint8_t side = BOTH_SIDES;
    double dmax = 1.0;
    double fill_opacity = 0.55;
    double stroke_width = 1.4;
    std::uint32_t colour = 0;
    std::int32_t idx = 0;  // the group's hover slot
};

// One point of an outline's path data: the command ("M " or " L "), x, a
// space and y.
void put_path_point(std::string& page, const char* command, std::int32_t x, std::int32_t y);

// Density i at the row (plot bottom) - trunc(plot height * i / (n - 1)), its
// half-width trunc(density / dmax * half_width): up the right edge (or the
// centre line) and down the left edge (or the centre line). Nothing for no
// densities or a dmax of 0 or less.
void write_violin_v(common::Frame& f, const OutlineStyle& style, std::span<const double> densities,
                    std::string_view label, const HoverPairs& pairs);

}  // namespace tarn::violin
