// Correlation matrix cells: a rectangle coloured by the Pearson r of the two
// dimensions, small dark dots over it.
#pragma once

#include <cstddef>
#include <string>

#include "services/plot/statistical/splom/common.h"
#include "services/plot/statistical/splom/spec.h"

namespace tarn::splom::correlation {

// The marks of off-diagonal cell (i, j).
void draw(std::string& picture, const common::SplomLayout& layout, const SplomSpec& spec, std::size_t i, std::size_t j);

}  // namespace tarn::splom::correlation
