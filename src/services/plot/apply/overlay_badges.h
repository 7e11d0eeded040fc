// Summary badges computed by the page from its own marks and drawn in the
// plot's top right corner: six descriptive statistics, the growth from the
// first bar to the last, and the correlation of a scatter chart's points.
#pragma once

#include <string>
#include <string_view>

#include "services/plot/html/page.h"

namespace tarn::apply {

std::string apply_stats_badge(std::string page, std::string_view color);
std::string apply_growth_badge(std::string page, std::string_view color);
html::Page apply_growth_badge(html::Page page, std::string_view color);
std::string apply_correlation_badge(std::string page, std::string_view color);
html::Page apply_correlation_badge(html::Page page, std::string_view color);

}  // namespace tarn::apply
