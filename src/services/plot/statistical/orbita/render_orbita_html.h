// The page of an orbit request: the renderer with the flag of its variant.
#pragma once

#include <string>

#include "services/plot/statistical/orbita/spec.h"

namespace tarn::orbita {

// The page of `spec.variant`, or the empty text when there is nothing to draw.
std::string render_orbita_html(const OrbitaSpec& spec);

}  // namespace tarn::orbita
