// The office lollipop: one tinted panel per group with a header pill and a
// bar at the group's mean, each mark's stem hanging from that bar; without
// usable groups a plain row of lollipops from the bottom edge.
#pragma once

#include <string>

#include "services/plot/statistical/lollipop/spec.h"

namespace tarn::lollipop::office {

// The page, or the empty text when there is no mark to draw.
std::string render(const LollipopSpec& spec);

}  // namespace tarn::lollipop::office
