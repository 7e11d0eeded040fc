// Internal to the request reader: the scan behind `sanitize_non_finite_json`,
// so that `parse_all` can read a text that holds no non-finite token without
// copying it first.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarn::chart_input {

// Offset of the first token the clean-up would replace, or npos.
std::size_t first_non_finite_token(std::string_view text);

// The clean-up of a text whose first replaced token is at `first` (from
// `first_non_finite_token`, not npos).
std::string sanitize_from(std::string_view text, std::size_t first);

}  // namespace tarn::chart_input
