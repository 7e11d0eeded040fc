// The multi-series line page: several named series over one row of category
// labels, with a value grid, sampled x labels, one polyline per series,
// thinned point markers carrying their value and series name, and a legend
// at the right that the page script uses to hide a series and rescale (each
// line carries its drawn values in data-pts for that).
#pragma once

#include <string>

#include "services/plot/statistical/multiline/spec.h"

namespace tarn::multiline {

// The whole page, or the empty text (and no page id taken) when there are
// fewer than two labels or no series. Every series is drawn with one point per
// label: missing values count 0, values past the labels only widen the range.
std::string render_multiline_html(const MultilineSpec& spec);

}  // namespace tarn::multiline
