// The page of a web plot request: the renderer of its variant.
#pragma once

#include <string>

#include "services/plot/statistical/plot_web/spec.h"

namespace tarn::plot_web {

// The page of `spec.variant`, or the empty text when there is no point.
std::string render_plot_web_html(const PlotWebSpec& spec);

}  // namespace tarn::plot_web
