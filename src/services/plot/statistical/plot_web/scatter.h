// The web plot's scatter picture: labelled points of named groups on a wide
// plot, each group's points joined left to right by curved links, three
// tinted zones across the x range, a legend of the groups, and a card per
// point with its group, its x, y and size meters and its x against the
// median x.
#pragma once

#include <string>

#include "services/plot/statistical/plot_web/spec.h"

namespace tarn::plot_web::scatter {

// The page, or the empty text when there is no point to draw.
std::string render(const PlotWebSpec& spec);

}  // namespace tarn::plot_web::scatter
