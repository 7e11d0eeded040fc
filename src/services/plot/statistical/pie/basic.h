// The basic pie picture: one pie with its legend filling the picture.
#pragma once

#include <string>
#include <vector>

#include "services/plot/statistical/pie/spec.h"

namespace tarn::pie::basic {

// The SVG text from <svg to </svg>, or the empty text when there is nothing to
// draw (no label, no value, or the drawn values not adding up to more than 0).
std::string render(const PieSpec& spec);

// The piece of that one pie: below the title, the whole turn from the top,
// with the request's hole, pattern, centre texts and labels. The other
// single-pie variants start from it and change what makes them differ.
PiePiece whole_piece(const PieSpec& spec);

// One pie drawn as `piece`, its sorted slices pulled out by `pull`; the same
// empty text as `render` when there is nothing to draw.
std::string render_piece(const PieSpec& spec, const PiePiece& piece, const std::vector<double>& pull);

}  // namespace tarn::pie::basic
