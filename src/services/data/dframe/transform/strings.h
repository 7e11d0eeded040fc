// Text column operations and pattern operations on text. Every method reads
// its column through the text view (numbers by `format_num`, flags as
// "true"/"false"), so columns of every kind are accepted; characters are
// Unicode scalar values of the UTF-8 text (a byte that starts no character
// counts as one).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/data/dframe/frame.h"

namespace tarn::dframe {

// The texts rewritten in place (same name, same place, now Str).
enum class CaseRule { Upper, Lower };
TarnDFrame str_case(const TarnDFrame& f, const std::string& col, CaseRule rule);
TarnDFrame str_strip(const TarnDFrame& f, const std::string& col);
// Python's slice bounds with step 1, counted in characters.
TarnDFrame str_slice(const TarnDFrame& f, const std::string& col, std::int64_t start, std::optional<std::int64_t> end);
// Filled to `width` characters with the first character of `fillchar` (a
// space when empty): on the right for "right", split with the odd one right
// for "both", on the left otherwise.
TarnDFrame str_pad(const TarnDFrame& f, const std::string& col, std::uint64_t width, std::string_view side,
                   std::string_view fillchar);
// Every occurrence of `pattern` (plain text, left to right, never
// overlapping; an empty one at every character boundary) replaced.
TarnDFrame str_replace(const TarnDFrame& f, const std::string& col, std::string_view pattern,
                       std::string_view replacement);

// "{col}_len": characters per text.
TarnDFrame str_len(const TarnDFrame& f, const std::string& col);
// "{col}_split{index}": field `index` after splitting at `sep` (empty past
// the last field; an empty `sep` splits around every character).
TarnDFrame str_split_get(const TarnDFrame& f, const std::string& col, std::string_view sep, std::uint64_t index);
// `out`: the texts of `cols` row by row joined by `sep`; replaces a column of
// that name where it stands, else appended.
TarnDFrame str_cat(const TarnDFrame& f, const std::vector<std::string>& cols, std::string_view sep,
                   const std::string& out);

// The per-text rules, for any text.
std::string_view strip_text(std::string_view text);
std::string_view slice_text(std::string_view text, std::int64_t start, std::optional<std::int64_t> end);
std::string_view split_field(std::string_view text, std::string_view sep, std::uint64_t index);
std::uint64_t char_count(std::string_view text);

// Plain tests, one flag per row.
enum class TextTest { Contains, StartsWith, EndsWith };
std::vector<std::uint8_t> str_test(const TarnDFrame& f, const std::string& col, std::string_view needle, TextTest test);

// Regular expressions (compiled before the column is looked up; a pattern
// the engine refuses, one nested deeper than 250 or one whose compiled form
// passes 10,485,760 bytes throws FrameValueError with the reason).
std::vector<std::uint8_t> str_match(const TarnDFrame& f, const std::string& col, const std::string& pattern);
// "{col}_count": non-overlapping matches; an empty match where the previous
// one ended is not counted.
TarnDFrame str_count(const TarnDFrame& f, const std::string& col, const std::string& pattern);
// "{col}_extract": group 1 of the leftmost match when it took part, else the
// whole match; empty without a match.
TarnDFrame str_extract(const TarnDFrame& f, const std::string& col, const std::string& pattern);

// The memory one compiled pattern may use, and the deepest nesting allowed.
inline constexpr long long TEXT_PATTERN_MAX_MEM = 10'485'760;
inline constexpr int TEXT_PATTERN_MAX_NESTING = 250;

}  // namespace tarn::dframe
