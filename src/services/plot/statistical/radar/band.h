// The band radar: an uncertainty band per pair of consecutive series (the
// first the lower bound, naming the band, the second the upper bound): the
// shaded area between the two outlines, a dashed polygon through their
// midpoints and a marker on every midpoint.
#pragma once

#include <string>
#include <string_view>

#include "services/plot/statistical/radar/spec.h"

namespace tarn::radar::band {

// The page, or the empty text with fewer than three axes or two series.
std::string render(const RadarSpec& spec);

// The band's name from its lower series' name: trailing white space, then
// every trailing "_low", then every trailing " low", then every trailing
// "Low" removed ("A low" gives "A", "A LOW" stays).
std::string_view band_name(std::string_view lower_name);

}  // namespace tarn::radar::band
