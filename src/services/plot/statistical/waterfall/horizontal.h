// The horizontal waterfall: one row per bar from top to bottom, the value
// axis along x, row labels in a 130-unit column on the left.
#pragma once

#include <string>

#include "services/plot/statistical/waterfall/spec.h"

namespace tarn::waterfall::horizontal {

// Replaces `out` with the finished page, or with the empty text when there
// is no bar.
void render(std::string& out, const WaterfallSpec& spec);

}  // namespace tarn::waterfall::horizontal
