// The choropleth, "build_choropleth": the whole world map as a dark base, each
// country a label names coloured by its value on a blue-green-red scale from 0
// to the largest value (at least 1), a "Valeur" tooltip per label.
#pragma once

#include <string>

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"

namespace tarn::map::choropleth {

// The colour of `value` on the scale from 0 to `top` (at least 1): blue at 0
// and below, through teal, green and orange, to red at `top` and above;
// "rgb(R,G,B)".
std::string scale_colour(double value, double top);

html::Page build_choropleth(chart_input::Request& request);

}  // namespace tarn::map::choropleth
