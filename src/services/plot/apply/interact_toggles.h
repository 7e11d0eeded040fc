// Switches for one browser-side behaviour of a finished chart (cross-hair,
// wheel zoom, download button, hover, text selection) and the hover
// highlighting that fades everything but what the pointer is on. Each inserts
// a fixed fragment into the page and every embedded page.
#pragma once

#include <string>

namespace tarn::apply {

std::string apply_crosshair(std::string page);
std::string apply_zoom(std::string page);
// A 3D page shows its own download button; any other page gets a floating one.
std::string apply_export_button(std::string page);
// Hides every tooltip, canvas ones included, and stops hover effects on marks.
std::string apply_no_hover(std::string page);
// `on` false hides the page tooltip and hover effects; true changes nothing.
std::string apply_hover(std::string page, bool on);
std::string apply_no_select(std::string page);

std::string apply_hover_family(std::string page);
// `dim`: the opacity of the other groups, clamped to [0, 1].
std::string apply_group_hover_opacity(std::string page, double dim);
std::string apply_focus_mode(std::string page);

}  // namespace tarn::apply
