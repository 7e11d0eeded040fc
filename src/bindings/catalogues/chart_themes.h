// The chart-theme catalogue: the theme words a request may name in `theme`.
#pragma once

#include <span>
#include <string>

#include "services/records/records.h"

namespace tarn::chart_themes {

// The ten themes with their aliases, in catalogue order (none first, cosmic
// last); the same words the chart-theme parser accepts.
std::span<const records::VariantRow> theme_names();

// {"default":"none","themes":[variant entry per theme, in table order]}.
std::string catalogue_json();

}  // namespace tarn::chart_themes
