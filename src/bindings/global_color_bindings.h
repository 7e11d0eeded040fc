// The page edit that repaints marks whose label has a colour bound for the
// whole process.
#pragma once

#include <string>

namespace tarn {

// With no bindings the page comes back unchanged. Never fails.
std::string apply_global_color_bindings(std::string page);

}  // namespace tarn
