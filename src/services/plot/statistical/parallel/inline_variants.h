// The five variants drawn on the shared frame: basic, smooth, categorical,
// highlight and density.
#pragma once

#include <string>

#include "services/plot/statistical/parallel/spec.h"

namespace tarn::parallel::inline_variants {

// The page of the record's variant (one of the five), or the empty text when
// the frame has nothing to draw.
std::string render(const ParallelSpec& spec);

// The categorical legend lists at most this many groups: the group count
// comes from the largest category number, which a request can make 2^31.
inline constexpr std::int64_t MAX_LEGEND_GROUPS = 1000;

}  // namespace tarn::parallel::inline_variants
