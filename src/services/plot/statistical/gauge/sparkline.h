// The sparkline gauge: a smaller gauge of the base style above a panel with
// the history of the value and a badge with its change in percent.
#pragma once

#include <string>

#include "services/plot/statistical/gauge/spec.h"

namespace tarn::gauge::sparkline {

// The complete page (before the post-pass).
std::string render(const GaugeInput& input);

}  // namespace tarn::gauge::sparkline
