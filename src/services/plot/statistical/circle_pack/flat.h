// The flat variant: one circle per element, its area its share of the total,
// all on one ring around the page centre (they may overlap).
#pragma once

#include <string>

#include "services/plot/statistical/circle_pack/spec.h"

namespace tarn::circle_pack::flat {

// The page, or the empty text when there is no element (shorter of labels
// and values).
std::string render(const CirclePackSpec& spec);

}  // namespace tarn::circle_pack::flat
