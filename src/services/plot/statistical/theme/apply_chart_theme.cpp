#include "services/plot/statistical/theme/apply_chart_theme.h"

namespace tarn::theme {

// No chart themes are installed yet: every name is unknown.
std::string apply_chart_theme(std::string page, std::string_view) { return page; }

}  // namespace tarn::theme
