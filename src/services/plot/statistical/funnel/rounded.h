// The rounded funnel: the stages as trapezoids whose corners are rounded by
// quadratic curves of 10 pixels, joined edge to edge from the full width.
#pragma once

#include <string>

#include "services/plot/statistical/funnel/spec.h"

namespace tarn::funnel::rounded {

// The complete page, or the empty text when there is no stage.
std::string render(const FunnelSpec& spec);

}  // namespace tarn::funnel::rounded
