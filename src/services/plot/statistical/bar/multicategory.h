// The "multicategory" bar variant: bars under a two-level category axis, the
// labels one slot each and the runs of neighbouring labels with the same super
// category bracketed and captioned beneath them. With series the bars of a
// slot stand side by side; without, the plain values give one bar per slot.
#pragma once

#include <string>

#include "services/plot/statistical/bar/common.h"

namespace tarn::bar::multicategory {

// The whole page; the empty text when there are no labels. The request's
// hover slots are not used.
std::string render(const BarSpec& spec);

}  // namespace tarn::bar::multicategory
