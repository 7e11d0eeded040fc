// The lollipop waterfall: a stem from the start to the end level, a head at the end.
#pragma once

#include <string>

#include "services/plot/statistical/waterfall/common.h"

namespace tarn::waterfall::lollipop {

void draw(std::string& svg, const WaterfallSpec& spec, const common::Prepared& p);

}  // namespace tarn::waterfall::lollipop
