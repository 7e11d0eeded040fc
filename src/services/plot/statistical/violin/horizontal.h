// The horizontal violin: groups stacked from top to bottom, names at the left
// of the plot, values along the bottom axis; each violin mirrored about its
// band's centre line, with a quartile bar and a median dot above that line.
#pragma once

#include <string>

#include "services/plot/statistical/violin/spec.h"

namespace tarn::violin::horizontal {

// The whole page, or the empty text (no page id taken) when no label comes
// with a finite value.
std::string render(const ViolinSpec& spec);

}  // namespace tarn::violin::horizontal
