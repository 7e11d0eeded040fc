// The bubble variant: one circle per element, its area its share of the
// total, packed greedily around the largest and fitted to the page.
#pragma once

#include <string>

#include "services/plot/statistical/circle_pack/spec.h"

namespace tarn::circle_pack::bubble {

// The page, or the empty text when there is no element (shorter of labels
// and values).
std::string render(const CirclePackSpec& spec);

}  // namespace tarn::circle_pack::bubble
