// The funnel family's page: the variant chosen by the variant and the data
// shape, drawn on the shared stage layout or handed to its own renderer.
#pragma once

#include <string>

#include "services/plot/statistical/funnel/spec.h"

namespace tarn::funnel {

// The complete page, or the empty text when there is nothing to draw (no
// stage, or no series for the multi-series funnels).
std::string render_funnel_html(const FunnelSpec& spec);

}  // namespace tarn::funnel
