// The variant basic: the single series on the plain line page.
#pragma once

#include <string>

#include "services/plot/statistical/line/spec.h"

namespace tarn::line::basic {

// The plain line page of `labels` and `values` with the request's hover slots,
// in `color_hex` (#636efa when 0); series and palette are not used.
std::string render(const LineSpec& spec);

}  // namespace tarn::line::basic
