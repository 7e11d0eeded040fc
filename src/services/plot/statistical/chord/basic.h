// The chord ring: groups as arcs sized by their matrix rows, ribbons between
// the sub-arcs of each pair, optional arrowheads, names around the ring. Draws
// the basic, ribbon, arc, mono and directed variants.
#pragma once

#include <string>

#include "services/plot/statistical/chord/spec.h"

namespace tarn::chord::basic {

// Fills `page` with the whole page, or leaves it empty (no page id taken) when
// there are no groups or the matrix total is not above 0. Time and memory
// follow the cells the request holds, not the square of the group count.
void render_impl(std::string& page, const ChordSpec& spec, ChordFlags flags);

}  // namespace tarn::chord::basic
