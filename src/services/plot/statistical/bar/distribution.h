// The "distribution" bar variant: per group, a translucent bar from zero to
// the group's mean with a box plot of the group's values drawn over it.
#pragma once

#include <string>

#include "services/plot/statistical/bar/common.h"

namespace tarn::bar::distribution {

// Groups are the rows of `series` named by `labels` at the same
// position (as many as both have). The empty text when there is no group.
std::string render(const BarSpec& spec);

}  // namespace tarn::bar::distribution
