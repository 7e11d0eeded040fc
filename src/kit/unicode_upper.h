// Full Unicode upper-casing of texts, as the str.upper() of the Unicode
// version the tables were generated from (scripts/gen_unicode_upper.py):
// one character may become two or three ("ß" gives "SS", "ﬁ" gives "FI").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarn::unicode_case {

// Every `stride`-th code point from `first` to `last` upper-cases to itself
// plus `delta` (one character).
struct UpperRun {
    char32_t first;
    char32_t last;
    std::int32_t delta;
    std::int32_t stride;
};

// A code point whose upper-case form is more than one character.
struct MultiUpper {
    char32_t cp;
    char32_t seq[3];
    int count;
};

extern const UpperRun UPPER_RUNS[];
extern const std::size_t UPPER_RUNS_COUNT;
extern const MultiUpper MULTI_UPPER[];
extern const std::size_t MULTI_UPPER_COUNT;

// The upper-case form of one code point into `out`; returns its length (1 to 3).
int to_upper_full(char32_t c, char32_t out[3]);

// The text with every character upper-cased; bytes that start no well-formed
// UTF-8 character are kept as they are.
std::string upper_full(std::string_view text);

}  // namespace tarn::unicode_case
