// The path of a slot of a ring: the band between two radii about a centre,
// from one angle to another, as the radial families draw their items (the
// pulse rings, and any family whose slot may reach round the whole turn).
#pragma once

#include <string>

namespace tarn::common {

// Writes the `d` text of the slot between radii `inner` and `outer` about
// (cx, cy) from angle `a0` to `a1` (radians, clockwise on screen, a1 >= a0):
// "M" at the inner radius, its arc to a1, a line out to the outer radius and
// its arc back to a0, closed; each arc marked the long way round where the
// slot spans more than half a turn. A slot of a whole turn (or more) is a
// ring: each circle drawn as two half-turn arcs, the outer one clockwise and
// the inner one back, so that the fill leaves the hole (no inner circle when
// `inner` is not above 0). Points in the two-decimal form.
void put_ring_sector(std::string& d, double cx, double cy, double inner, double outer, double a0, double a1);

}  // namespace tarn::common
