// The circle-packing dispatcher: the page of the requested variant, as its
// renderer wrote it (the empty text when it has nothing to draw).
#pragma once

#include <string>

#include "services/plot/statistical/circle_pack/spec.h"

namespace tarn::circle_pack {

std::string render_circle_pack_html(const CirclePackSpec& spec);

}  // namespace tarn::circle_pack
