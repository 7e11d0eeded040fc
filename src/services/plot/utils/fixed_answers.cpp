/*
 * Answers with constant text, "true" or "false" as strings rather than booleans.
 */
#include "services/plot/utils/fixed_answers.h"

namespace tarn::utils {

std::string set_chart_kind(std::string_view) { return "true"; }
std::string set_chart_orientation(std::string_view) { return "true"; }
std::string show_chart_value(std::string_view) { return "false"; }

}  // namespace tarn::utils
