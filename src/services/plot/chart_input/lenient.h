// The two options whose readers never fail a request: `fill_opacity`, which
// callers give as a percentage or as a fraction, and `priority`, which callers
// give as one index, a list or a text of indices.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "kit/json.h"

namespace tarn::chart_input {

// `fill_opacity`: an integer keeps its low 32 bits (two's complement); any
// other number x is taken as a fraction when 0 < x <= 1 (times 100), then
// clamped to the 32-bit range and truncated toward zero. Anything that is not a
// number leaves the option absent.
std::optional<std::int32_t> read_fill_opacity(const json::Value& v);

// `priority`: an unsigned integer gives a one-element list; a string gives the
// unsigned decimal pieces between commas and white space; an array gives its
// unsigned integer elements. Pieces and elements that do not read are dropped
// (a string or array may give a present, empty list); any other value leaves the
// option absent.
std::optional<std::vector<std::uint64_t>> deser_opt_usize_vec(const json::Value& v);

// Length (1 to 3) of the character with the Unicode White_Space property that
// starts at byte `i` (tab to carriage return, space, U+0085, U+00A0, U+1680,
// U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000), or 0. The one
// table of white space of the request reader; other readers of request texts
// use it too.
std::size_t white_space_at(std::string_view s, std::size_t i);

// `s` without its trailing white space (as `white_space_at` knows it).
std::string_view trim_trailing_white_space(std::string_view s);

}  // namespace tarn::chart_input
