// The "pictogram" bar variant: each value drawn as square icons, one per unit,
// stacked upward in columns of a fixed height, one group per label.
#pragma once

#include <cstdint>
#include <string>

#include "services/plot/statistical/bar/common.h"

namespace tarn::bar::pictogram {

// Most icons one group draws. A larger value draws this many and always
// carries its value label, so the true value stays on the page; the page of a
// huge value stays the size of this many icons, not of the value.
inline constexpr std::int64_t MAX_ICONS_PER_GROUP = 1'000;

// Most groups one page draws (the rest are left out, with a note on standard
// error): with the cap above, a page holds at most a million icons.
inline constexpr std::size_t MAX_GROUPS = 1'000;

// Groups pair `labels` with `values` (as many as both have), in input order;
// the picture widens to fit them. The empty text when there is no group.
std::string render(const BarSpec& spec);

}  // namespace tarn::bar::pictogram
