// The "hedgehog" bar variant, made for signed quantities: one faint curve per
// label from a common origin on the left, at the height of zero, to the
// label's value at the right edge of the plot, with the distribution of the
// values beside the value axis, the shares above and below zero, and the names
// of the largest and smallest value.
#pragma once

#include <string>

#include "services/plot/statistical/bar/common.h"

namespace tarn::bar::hedgehog {

// The whole page; the empty text when there are no curves (as many as both
// labels and values). The page's tooltips are its own: the label and a
// "Delta" row with the value to one decimal.
std::string render(const BarSpec& spec);

}  // namespace tarn::bar::hedgehog
