// The violin family's page: the horizontal variant by its own renderer, every
// other variant by the vertical renderer (one violin per group, side by side,
// a value axis on the left, category labels under the plot).
#pragma once

#include <string>

#include "services/plot/statistical/violin/spec.h"

namespace tarn::violin {

// The page of the render input's variant, or the empty text (no page id taken) when no
// label comes with a finite value.
std::string render_violin_html(const ViolinSpec& spec);

// The vertical renderer alone, for every variant but the horizontal one.
std::string render_vertical(const ViolinSpec& spec);

}  // namespace tarn::violin
