// The outline variant: every curve as an unfilled 2.4-pixel line, so several distributions compare without hiding one another.
#pragma once

#include <string>

#include "services/plot/statistical/kde/spec.h"

namespace tarn::kde::outline {

// The complete page, or the empty text when there is nothing to draw.
std::string render(const KdeSpec& spec);

}  // namespace tarn::kde::outline
