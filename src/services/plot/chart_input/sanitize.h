// Clean-up of the non-finite number tokens that callers write into requests,
// and the scan behind it, so that `parse_all` can read a text that holds no
// such token without copying it first.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarn::chart_input {

// JSON cannot write non-finite numbers, but callers do send the bare tokens
// NaN, Infinity and -Infinity: each one that stands outside strings and is not
// glued to a letter, digit or underscore becomes 0. Everything else is copied
// unchanged; the result is never longer than the input.
std::string sanitize_non_finite_json(std::string_view text);

// Offset of the first token the clean-up would replace, or npos.
std::size_t first_non_finite_token(std::string_view text);

// The clean-up of a text whose first replaced token is at `first` (from
// `first_non_finite_token`, not npos).
std::string sanitize_from(std::string_view text, std::size_t first);

}  // namespace tarn::chart_input
