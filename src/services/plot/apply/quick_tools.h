// Ready-made browser tools for a finished chart, each one fixed script: a PNG
// download button, Shift-drag box selection of point marks, a two-handle
// index range slider and a row of preset range buttons.
#pragma once

#include <string>

namespace tarn::apply {

std::string apply_png_button(std::string page);
std::string apply_lasso(std::string page);
std::string apply_range_slider(std::string page);
std::string apply_range_buttons(std::string page);

}  // namespace tarn::apply
