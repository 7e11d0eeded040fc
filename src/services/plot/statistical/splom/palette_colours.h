// The dot and line colours of the matrix: the request's palette, or the
// default colours when it is empty.
#pragma once

#include <cstdint>

#include "services/plot/statistical/splom/spec.h"

namespace tarn::splom {

// Colour 0 of the palette (dots).
std::uint32_t dot_colour(const SplomSpec& spec);
// Colour 1 of the palette, or colour 0 when it holds exactly one (lines).
std::uint32_t line_colour(const SplomSpec& spec);

}  // namespace tarn::splom
