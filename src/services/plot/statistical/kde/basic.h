// The basic variant: every curve on one shared y scale as a translucent area (when the request fills) under a 2-pixel outline.
#pragma once

#include <string>

#include "services/plot/statistical/kde/spec.h"

namespace tarn::kde::basic {

// The complete page, or the empty text when there is nothing to draw.
std::string render(const KdeSpec& spec);

}  // namespace tarn::kde::basic
