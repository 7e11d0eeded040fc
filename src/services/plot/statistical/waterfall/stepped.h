// The stepped waterfall: outlined bars filling their slots, a staircase without connectors.
#pragma once

#include <string>

#include "services/plot/statistical/waterfall/common.h"

namespace tarn::waterfall::stepped {

void draw(std::string& svg, const WaterfallSpec& spec, const common::Prepared& p);

}  // namespace tarn::waterfall::stepped
