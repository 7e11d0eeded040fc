// The "radial_flow" bar variant: amounts under two nested groupings (say firms
// in cities in countries). The bars stand outward on a ring open on the left,
// spread over 265 degrees; a band under their bases is cut into one segment
// per run of neighbouring bars with the same super category; a column of
// group nodes in the opening sends one curve to every bar of its group.
#pragma once

#include <string>

#include "services/plot/statistical/bar/common.h"

namespace tarn::bar::radial_flow {

// Appends `<path fill="none" d="M S A r,r 0 F,1 E"`, the arc of radius r around
// (cx, cy) clockwise from angle a0 to a1 (radians, y pointing down), and
// leaves the element open for the caller. A span of a full turn or more, which
// one arc command cannot describe, is written as two arcs of half the span.
void arc_path(std::string& svg, double cx, double cy, double r, double a0, double a1);

// The whole page; the empty text when there are no bars (as many as both
// labels and values).
std::string render(const BarSpec& spec);

}  // namespace tarn::bar::radial_flow
