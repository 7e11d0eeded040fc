// The rose chart: one sector per item, all of the same angle, each sector's
// radius in proportion to its value, over five grid rings with value labels.
#pragma once

#include <string>

#include "services/plot/statistical/pie/spec.h"

namespace tarn::pie::nightingale {

// The SVG text from <svg to </svg>, or the empty text when there is no item.
std::string render(const PieSpec& spec);

}  // namespace tarn::pie::nightingale
