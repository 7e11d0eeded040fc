// The "stacked" bar variant: the request's series piled on one another within
// each category, drawn by the grouped and stacked bar renderer.
#pragma once

#include <string>

#include "services/plot/statistical/bar/common.h"

namespace tarn::bar::stacked {

// The page of `grouped_bar::render_grouped_bar_html` for these series, stacked.
std::string render(const BarSpec& spec);

}  // namespace tarn::bar::stacked
