// The pulse renderers: one mark per item round a circle, clockwise from
// twelve o'clock, reaching out from an inner guide circle by its value.
// Each writes the whole page (shell, picture, hover data) or the empty text.
#pragma once

#include <string>

#include "services/plot/statistical/pulse/spec.h"

namespace tarn::pulse::common {

// One annular sector per item (radial; `filled`: the whole angular share,
// solid; `outlined`: stroked only). Items: the longer of labels and values.
std::string render_impl(const PulseSpec& spec, bool filled, bool outlined);

// One closed smoothed outline through the values; fewer than two values give
// the radial rings instead.
std::string render_wave_impl(const PulseSpec& spec);

// A spoke and a dot per value, both growing with it.
std::string render_dot_impl(const PulseSpec& spec);

}  // namespace tarn::pulse::common
