// The basic waterfall: floating bars joined by dark dashed connectors.
#pragma once

#include <string>

#include "services/plot/statistical/waterfall/common.h"

namespace tarn::waterfall::basic {

void draw(std::string& svg, const WaterfallSpec& spec, const common::Prepared& p);

}  // namespace tarn::waterfall::basic
