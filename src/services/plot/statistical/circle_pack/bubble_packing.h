// The greedy packing of the bubble variant: each circle, in turn, touches two
// placed ones at the point nearest the origin where it overlaps none, or goes
// onto a spiral when no such point exists.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "services/plot/statistical/circle_pack/common.h"

namespace tarn::circle_pack::bubble {

// Centres of circles of the given radii, placed in order. The radii must be
// finite, 0 or more and must not grow along the list (the bubble variant
// places its largest values first).
//
// Circle 0 sits at the origin, circle 1 touches it on the right. Circle k
// tries every pair i < j < k (i, then j ascending; of the two touching
// points the left one of the direction from i to j first), keeps the free
// point nearest the origin (a later one only when strictly nearer), and,
// when no pair gives a free point, walks a spiral out from the origin. Pairs
// that can touch and circles a point may hit are found through neighbour
// lists and a grid of the placed circles, so a circle costs about as much as
// the circles around it, not as all circles placed.
//
// Each circle looks at the pairs that can touch it, about three per circle
// placed, so the packing costs the square of the circles. Once `budget` pairs
// have been looked at (the default: about 7,000 circles, a few seconds), the
// circles left go in order onto an outward spiral around the packing, apart
// from it and from each other.
inline constexpr std::uint64_t PAIR_BUDGET = 100'000'000;
std::vector<common::Point> pack_circles(std::span<const double> radii, std::uint64_t budget = PAIR_BUDGET);

}  // namespace tarn::circle_pack::bubble
