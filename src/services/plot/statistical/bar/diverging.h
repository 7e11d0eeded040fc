// The "diverging" bar variant: one horizontal row per category around a
// vertical zero line, values of zero or more growing right and negative ones
// left. With named series, each row stacks every series' positive values to
// the right and negative values to the left, with a legend of the series.
#pragma once

#include <string>

#include "services/plot/statistical/bar/common.h"

namespace tarn::bar::diverging {

// Series mode when both `labels` and `series` are non-empty; else
// one bar per (label, value) after sorting by `sort_order`, the empty text
// when there is none. Error whiskers and overlay points belong to drawn rows.
std::string render(const BarSpec& spec);

}  // namespace tarn::bar::diverging
