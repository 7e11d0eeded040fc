// The scatter-plot matrix page: the grid laid out, every off-diagonal cell
// drawn by the chosen variant, the diagonal carrying the dimension names.
#pragma once

#include <string>

#include "services/plot/statistical/splom/spec.h"

namespace tarn::splom {

// The complete page, or the empty text when the matrix cannot be laid out.
std::string render_splom_html(const SplomSpec& spec);

}  // namespace tarn::splom
