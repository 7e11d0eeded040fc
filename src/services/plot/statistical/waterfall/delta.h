// The delta waterfall: basic bars with the change against the running total in percent.
#pragma once

#include <string>

#include "services/plot/statistical/waterfall/common.h"

namespace tarn::waterfall::delta {

void draw(std::string& svg, const WaterfallSpec& spec, const common::Prepared& p);

}  // namespace tarn::waterfall::delta
