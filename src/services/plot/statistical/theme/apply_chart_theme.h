// The chart theme named by a request's `theme` option, applied to a finished page.
#pragma once

#include <string>
#include <string_view>

namespace tarn::theme {

// An unknown (or empty) theme name leaves the page unchanged. Never fails.
std::string apply_chart_theme(std::string page, std::string_view name);

}  // namespace tarn::theme
