// Entries of the bar family in the function table.
#pragma once

#include <string>
#include <string_view>

namespace tarn::bar {

// The family entry ("build_bar", dispatch word "bar"): reads the request,
// chooses the variant and chart theme, fills `BarSpec`, renders and runs the
// page post-pass. Never fails: unreadable input renders with defaults.
std::string build(std::string_view request);

// Plain vertical bars (horizontal when the request's orientation says so,
// drawn natively); 900 x 480 by default; value labels only when show_text is true.
std::string build_bar_chart(std::string_view request);

// Always horizontal bars; 900 x 500 by default; value labels unless show_text is false.
std::string build_hbar(std::string_view request);

}  // namespace tarn::bar
