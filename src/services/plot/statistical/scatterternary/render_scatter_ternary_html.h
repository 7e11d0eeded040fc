// The ternary scatter page: one mark per row of three components inside the
// triangle, in the style of the variant.
#pragma once

#include <string>

#include "services/plot/statistical/scatterternary/spec.h"

namespace tarn::scatterternary {

// The page; the empty text (no page id taken) when there are no rows, that is
// when one of x, y and z is empty. Longer lists are cut to the shortest.
std::string render_scatter_ternary_html(const TernarySpec& spec);

}  // namespace tarn::scatterternary
