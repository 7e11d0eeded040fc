// The beacon Sankey: a departure radar. The origin sits at the centre of a
// dial; each destination sits in the sector of the code its label starts
// with, at a distance from the centre set by the time of day after the code,
// coloured by its edge weight (a duration in minutes) on the turbo scale.
#pragma once

#include <string>

#include "services/plot/statistical/sankey/spec.h"

namespace tarn::sankey::beacon {

// The whole page, or the empty text (no page id taken) when there are no
// labels, no edges, no node that sends without receiving, or no node that
// receives.
std::string render(const SankeySpec& spec);

}  // namespace tarn::sankey::beacon
