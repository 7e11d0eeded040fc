// The page of a pulse request: the renderer of its variant.
#pragma once

#include <string>

#include "services/plot/statistical/pulse/spec.h"

namespace tarn::pulse {

// The page of `spec.variant`, or the empty text when there is nothing to draw.
std::string render_pulse_html(const PulseSpec& spec);

}  // namespace tarn::pulse
