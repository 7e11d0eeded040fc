// The plain vertical box plots: one box per category, categories from left to
// right. Three flags make the basic, notched, points and outliers variants.
#pragma once

#include <string>

#include "services/plot/statistical/boxplot/spec.h"

namespace tarn::boxplot::basic {

// The whole page; the empty text (no page id taken) when `labels` or
// `values` is empty. `points` jitters every finite value over its box;
// `outlier_mode` draws larger outlier circles, numbered when the render input's
// show_text is set.
std::string render_with(const BoxplotSpec& spec, bool notch, bool points, bool outlier_mode);

}  // namespace tarn::boxplot::basic
