// The two marginal histograms of the marginals variant: x values in a strip
// above the plot, y values in a strip right of it.
#pragma once

#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/hexbin/common.h"
#include "services/plot/statistical/hexbin/spec.h"

namespace tarn::hexbin::marginals {

// Counts every value of the whole x list (40 bins) and y list (30 bins) over
// the data window and writes the bars.
void draw_histograms(tarn::common::Frame& frame, const HexbinSpec& spec, const common::DataBox& box);

}  // namespace tarn::hexbin::marginals
