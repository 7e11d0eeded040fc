// The stack and fill variants: the curves as filled layers stacked over the
// shared grid, series 0 at the bottom. They differ only in what each series
// adds (its density, or its share of the total in percent), the y top and the
// default y title.
#pragma once

#include <string>

#include "services/plot/statistical/kde/spec.h"

namespace tarn::kde {

enum class LayerShare : std::uint8_t {
    Density,  // stack: each layer adds the series' density
    Percent,  // fill: each layer adds the series' share of the total density
};

// The complete page, or the empty text when there is nothing to draw.
std::string render_layers(const KdeSpec& spec, LayerShare share);

}  // namespace tarn::kde
