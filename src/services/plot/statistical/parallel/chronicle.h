// The chronicle layout: how many items of each named category fall into each
// of a row of periods. Every item is one thin curve from its category's
// anchor (categories side by side along the top) down into its own slot of
// the period's column, where it ends in a dot.
#pragma once

#include <cstdint>
#include <string>

#include "services/plot/statistical/parallel/spec.h"

namespace tarn::parallel::chronicle {

// The page (its own hover slots, one per item line), or the empty text when
// the frame has nothing to draw.
std::string render(const ParallelSpec& spec);

// A page draws at most about this many items: when the counts add up to
// more, each non-zero count c is drawn as max(1, floor(c * MAX_ITEMS / total))
// items and one notice goes to standard error.
inline constexpr std::uint64_t MAX_ITEMS = 100'000;

}  // namespace tarn::parallel::chronicle
