// The column Sankey: nodes as bars in columns, one ribbon per edge. Draws the
// basic, gapped, ribbon, minimal and sorted variants.
#pragma once

#include <string>

#include "services/plot/statistical/sankey/spec.h"

namespace tarn::sankey::basic {

// The whole page, or the empty text (no page id taken) when there are no
// labels or no edges. `minimal` draws the ribbons lighter with an outline;
// `sorted` puts each column's largest node on top.
std::string render_impl(const SankeySpec& spec, bool minimal, bool sorted);

}  // namespace tarn::sankey::basic
