// The variant renderer: every scatter page that the family entry does not
// send to a fast page, drawn by the render input's variant number.
#pragma once

#include <string>

#include "services/plot/statistical/scatter/spec.h"

namespace tarn::scatter {

// The page of the render input's variant, or the empty text when it has nothing to
// draw. The basic variant picks its drawing from the data: series give the
// wide form, two category lists the dual style, colour values the continuous
// hue, categories the categorical drawing, anything else the basic one.
std::string render_scatter_variant_html(const ScatterSpec& spec);

}  // namespace tarn::scatter
