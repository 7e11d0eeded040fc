// The parallel-categories page: category bars on the flow layout of the
// Sankey family and ribbons between neighbouring axes, in the basic look or
// with the heaviest ribbon leaving each node emphasised.
#pragma once

#include <string>

#include "services/plot/statistical/parcats/spec.h"

namespace tarn::parcats::basic {

// The complete page, or the empty text (no page id taken) when there is
// nothing to draw.
std::string render_impl(const ParcatsSpec& spec, bool highlight);

}  // namespace tarn::parcats::basic
