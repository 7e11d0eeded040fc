// The waterfall family's page: the variant's marks on the shared vertical
// frame, or the horizontal layout.
#pragma once

#include <string>

#include "services/plot/statistical/waterfall/spec.h"

namespace tarn::waterfall {

// The complete page, or the empty text when there is no bar.
std::string render_waterfall_html(const WaterfallSpec& spec);

}  // namespace tarn::waterfall
