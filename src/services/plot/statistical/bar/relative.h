// The "relative" bar variant: one stacked column per category in which every
// series shows its per-cent share of the category, positive values filling
// 0..100 and negative ones 0..-100, each side to its own total.
#pragma once

#include <string>

#include "services/plot/statistical/bar/common.h"

namespace tarn::bar::relative {

// The whole page; the empty text when there are no labels or no series.
std::string render(const BarSpec& spec);

}  // namespace tarn::bar::relative
