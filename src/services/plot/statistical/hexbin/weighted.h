// The weighted page: hexagons coloured by the mean of the values binned into
// them, on the framed axes of the count variants.
#pragma once

#include <string>
#include <vector>

#include "services/plot/statistical/common/frame.h"
#include "services/plot/statistical/hexbin/common.h"
#include "services/plot/statistical/hexbin/spec.h"

namespace tarn::hexbin::weighted {

// The complete weighted page, or the empty text when there is nothing to draw.
std::string render(const HexbinSpec& spec);

// The cells of the first min(points, values) points with the mean of their
// values, top row first and left to right.
std::vector<common::WBin> prepare_weighted(const HexbinSpec& spec, const tarn::common::Frame& frame,
                                           const common::DataBox& box);

}  // namespace tarn::hexbin::weighted
