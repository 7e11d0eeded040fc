// The series groups of the basic, normalized and rug variants: per series an
// optional translucent area down to the x axis under a 2-pixel outline.
#pragma once

#include <span>
#include <vector>

#include "services/plot/statistical/kde/frame.h"

namespace tarn::kde {

// One `<g data-series data-idx>` per curve in series order, colour i of the
// request's palette: the area (only when `filled`) with the given fill opacity,
// then the outline.
void put_filled_curves(DensityFrame& f, const KdeSpec& spec, std::span<const double> xs,
                       std::span<const std::vector<double>> curves, double fill_opacity);

}  // namespace tarn::kde
