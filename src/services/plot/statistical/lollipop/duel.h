// The duel lollipop: every item a curved stem on a three-quarter dial, its
// place in the list setting its radius, its value how far it runs round, its
// group (side) its colour; runs of equal labels labelled once, and two
// callouts for the longest run and the smallest value.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "services/plot/statistical/lollipop/spec.h"

namespace tarn::lollipop::duel {

// The page, or the empty text when there is no item.
std::string render(const LollipopSpec& spec);

// One callout appended to `svg`: a dashed leader from the anchor (ax, ay) to
// the box point (bx, by), a dot on the anchor, and a dark box whose bottom
// edge is centred on the box point holding the headline and the caption
// (`lines`), all in the accent colour. The box is as wide as the longer line
// needs (5.6 per character, plus 20).
void callout(std::string& svg, const std::array<std::string_view, 2>& lines, std::uint32_t color, double ax,
             double ay, double bx, double by);

}  // namespace tarn::lollipop::duel
