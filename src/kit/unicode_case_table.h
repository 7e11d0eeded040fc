// Unicode character data (case and digits) for name normalisation and the
// lower-casing of texts, generated into unicode_case_table.cpp by
// scripts/gen_unicode_case.py (no ICU needed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarn::unicode_case {

// Inclusive code point range, tables sorted and non-overlapping.
struct CodeRange {
    char32_t first;
    char32_t last;
};

// Every `stride`-th code point from `first` to `last` lower-cases to itself
// plus `delta` (one character).
struct LowerRun {
    char32_t first;
    char32_t last;
    std::int32_t delta;
    std::int32_t stride;
};

// A code point whose lower-case form is more than one character.
struct MultiLower {
    char32_t cp;
    char32_t seq[3];
    std::int32_t count;
};

extern const CodeRange UPPERCASE[];  // Uppercase property
extern const std::size_t UPPERCASE_COUNT;
extern const CodeRange LOWERCASE[];  // Lowercase property
extern const std::size_t LOWERCASE_COUNT;
extern const CodeRange NUMERIC[];  // general categories Nd, Nl, No
extern const std::size_t NUMERIC_COUNT;
extern const LowerRun LOWER_RUNS[];
extern const std::size_t LOWER_RUNS_COUNT;
extern const MultiLower MULTI_LOWER[];
extern const std::size_t MULTI_LOWER_COUNT;
// The same two tables for the upper-case mappings.
extern const LowerRun UPPER_RUNS[];
extern const std::size_t UPPER_RUNS_COUNT;
extern const MultiLower MULTI_UPPER[];
extern const std::size_t MULTI_UPPER_COUNT;

bool is_uppercase(char32_t c);
bool is_lowercase(char32_t c);
bool is_numeric(char32_t c);  // Nd, Nl or No

// Full lower-case mapping of `c` into `out`; returns the number of characters
// written (1 to 3). A character without a mapping is written as itself.
int to_lower_full(char32_t c, char32_t out[3]);

// Full upper-case mapping of `c` into `out` ("ß" gives "SS"); returns the
// number of characters written (1 to 3). A character without a mapping is
// written as itself.
int to_upper_full(char32_t c, char32_t out[3]);

// The text with its first character replaced by its full upper-case mapping
// and the rest unchanged ("star" gives "Star", "ßx" gives "SSx"). A text
// whose first byte starts no well-formed character comes back unchanged.
std::string upper_first(std::string_view text);

// The whole text with every character replaced by its full lower-case mapping
// ("FINAL" gives "final", "İ" gives "i̇"); bytes that start no well-formed
// UTF-8 character are kept as they are.
std::string lower_full(std::string_view text);

}  // namespace tarn::unicode_case
