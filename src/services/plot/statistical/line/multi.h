// The variant multi: the series over the x labels on the multi-series page.
#pragma once

#include <string>

#include "services/plot/statistical/line/spec.h"

namespace tarn::line::multi {

// The multi-series page of `series` over `x_labels`, with the request's
// hover slots, palette and sort order.
std::string render(const LineSpec& spec);

}  // namespace tarn::line::multi
