// The nested variants: a hierarchy as circles inside circles, filled (basic),
// as rings (outlined), or with the leaves in front (leaf_focus).
#pragma once

#include <string>

#include "services/plot/statistical/circle_pack/spec.h"

namespace tarn::circle_pack::basic {

// The page, or the empty text when there is no node (shortest of labels,
// parents and values). At most one flag is set. The request's hover slots
// belong to the nodes by index.
std::string render_impl(const CirclePackSpec& spec, bool outlined, bool leaf_focus);

}  // namespace tarn::circle_pack::basic
