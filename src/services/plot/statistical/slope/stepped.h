// The slope variant "stepped": one right-angled path per row that turns at the middle of the chart.
#pragma once

#include <string>

#include "services/plot/statistical/slope/spec.h"

namespace tarn::slope::stepped {

// The complete page, or the empty text when there is no row.
std::string render(const SlopeSpec& spec);

}  // namespace tarn::slope::stepped
