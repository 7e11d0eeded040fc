// Shift-click ranking: of marks inside one chart, and of charts shown side by
// side in frames of one host page.
#pragma once

#include <string>

namespace tarn::apply {

std::string apply_pick(std::string page);
std::string apply_compare_ticker(std::string page);

}  // namespace tarn::apply
