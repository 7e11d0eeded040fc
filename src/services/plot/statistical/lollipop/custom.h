// The custom-marker lollipop: grey dotted stems from the zero line, each
// ending in a coloured diamond with a white outline.
#pragma once

#include <string>

#include "services/plot/statistical/lollipop/spec.h"

namespace tarn::lollipop::custom {

// The page, or the empty text when there is no mark to draw.
std::string render(const LollipopSpec& spec);

}  // namespace tarn::lollipop::custom
