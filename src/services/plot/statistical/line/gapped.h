// The variant gapped: each line broken into runs wherever a value is not
// finite and, with a finite `gap_threshold`, wherever two neighbours jump
// apart by more than it; optional markers on every finite point.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "services/plot/statistical/line/spec.h"

namespace tarn::line::gapped {

// The unbroken runs of `values`, as (start, end) with the end exclusive, each
// of at least two points, in order. A threshold that is not finite breaks
// nothing; a difference equal to it does not break a run.
std::vector<std::pair<std::size_t, std::size_t>> runs(std::span<const double> values, double threshold);

// The page, or the empty text when fewer than two points are given.
std::string render(const LineSpec& spec);

}  // namespace tarn::line::gapped
