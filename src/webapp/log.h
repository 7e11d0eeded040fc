// The web app's diagnostics: one line on standard error per call, written
// whole so that lines of several threads never mix.
#pragma once

#include <string_view>

namespace tarn::webapp {

void log_line(std::string_view line);

}  // namespace tarn::webapp
