// The category legend of the categorical and outlined bubble pages: one entry
// per distinct category in the right margin, 20 pixels apart.
#pragma once

#include <string>

#include "services/plot/statistical/bubble/spec.h"
#include "services/plot/statistical/common/distinct_texts.h"

namespace tarn::bubble {

// Entry k: swatch in palette colour k at (width − 130, 42 + 20k), the name cut
// to 20 bytes on a character boundary; nothing for an empty list.
void category_legend(std::string& out, const common::DistinctTexts& groups, const BubbleSpec& spec);

}  // namespace tarn::bubble
