// The basic pie picture: one pie with its legend filling the picture.
#pragma once

#include <string>

#include "services/plot/statistical/pie/spec.h"

namespace tarn::pie::basic {

// The SVG text from <svg to </svg>, or the empty text when there is nothing to
// draw (no label, no value, or the drawn values not adding up to more than 0).
std::string render(const PieSpec& spec);

}  // namespace tarn::pie::basic
