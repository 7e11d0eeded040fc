// The variant filled: each line (the single series or every series) as a
// translucent area down to the value 0 with the line on top; with
// `stack_fill` every series stands on the one before it.
#pragma once

#include <string>

#include "services/plot/statistical/line/spec.h"

namespace tarn::line::filled {

// The page, or the empty text when fewer than two points are given. Drawn as
// SVG however long the input.
std::string render(const LineSpec& spec);

}  // namespace tarn::line::filled
