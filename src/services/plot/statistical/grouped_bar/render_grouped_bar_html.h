// The grouped and stacked bar renderer: several named series over one list of
// categories, side by side (grouped) or piled up (stacked), upright or running
// to the right, with the categories ordered on request, optional value labels
// on grouped bars and an optional legend column.
#pragma once

#include <string>

#include "services/plot/statistical/grouped_bar/spec.h"

namespace tarn::grouped_bar {

// The whole page; the horizontal layout when `orientation` is 'h'. The empty
// text (and no page id taken) when there are no labels or no series.
std::string render_grouped_bar_html(const GroupedBarSpec& spec);

// The horizontal layout: categories down the left edge, bars to the right.
std::string render_grouped_bar_horiz(const GroupedBarSpec& spec);

}  // namespace tarn::grouped_bar
