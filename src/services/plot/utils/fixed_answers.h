// Function-table entries that answer a fixed text. They keep no state and
// ignore their argument, whatever it holds.
#pragma once

#include <string>
#include <string_view>

namespace tarn::utils {

std::string set_chart_kind(std::string_view request);         // "true"
std::string set_chart_orientation(std::string_view request);  // "true"
std::string show_chart_value(std::string_view request);       // "false"

}  // namespace tarn::utils
