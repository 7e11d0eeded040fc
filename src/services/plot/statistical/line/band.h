// The variant band: shaded value ranges, each between two consecutive series
// (a low and a high one), with dashed bounds, a solid midline and markers on
// the midline that carry the band's label, x label and mid value.
#pragma once

#include <string>
#include <string_view>

#include "services/plot/statistical/line/spec.h"

namespace tarn::line::band {

// A band's label from its low series' name: trailing white space removed, then
// every trailing "_low", then every trailing " low", then every trailing "Low"
// (case-sensitive, in that order): "Forecast low" gives "Forecast".
std::string_view band_label(std::string_view low_name);

// The page, or the empty text (no page id taken) with fewer than two series,
// no x labels or no finite value. Drawn as SVG however long the input.
std::string render(const LineSpec& spec);

}  // namespace tarn::line::band
