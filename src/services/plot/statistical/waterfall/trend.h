// The trend waterfall: faded bars under a line through the running totals.
#pragma once

#include <string>

#include "services/plot/statistical/waterfall/common.h"

namespace tarn::waterfall::trend {

void draw(std::string& svg, const WaterfallSpec& spec, const common::Prepared& p);

}  // namespace tarn::waterfall::trend
