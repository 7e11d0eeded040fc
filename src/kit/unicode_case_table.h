// Unicode character data (case and digits) for name normalisation and the
// case mapping of texts, generated into unicode_case_table.cpp by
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

// Every `stride`-th code point from `first` to `last` maps to itself plus
// `delta` (one character).
struct CaseRun {
    char32_t first;
    char32_t last;
    std::int32_t delta;
    std::int32_t stride;
};

// A code point whose mapping is more than one character.
struct MultiCase {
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
extern const CodeRange CASED[];  // Cased property
extern const std::size_t CASED_COUNT;
extern const CodeRange CASE_IGNORABLE[];  // Case_Ignorable property
extern const std::size_t CASE_IGNORABLE_COUNT;
extern const CaseRun LOWER_RUNS[];
extern const std::size_t LOWER_RUNS_COUNT;
extern const MultiCase MULTI_LOWER[];
extern const std::size_t MULTI_LOWER_COUNT;
extern const CaseRun UPPER_RUNS[];
extern const std::size_t UPPER_RUNS_COUNT;
extern const MultiCase MULTI_UPPER[];
extern const std::size_t MULTI_UPPER_COUNT;

bool is_uppercase(char32_t c);
bool is_lowercase(char32_t c);
bool is_numeric(char32_t c);  // Nd, Nl or No
bool is_cased(char32_t c);
bool is_case_ignorable(char32_t c);

// Full lower-case (upper-case) mapping of `c` into `out`; returns the number
// of characters written (1 to 3). A character without a mapping is written as
// itself. The lower-case mapping of the capital sigma is the ordinary small
// sigma here; only the whole-text mapping sees its context.
int to_lower_full(char32_t c, char32_t out[3]);
int to_upper_full(char32_t c, char32_t out[3]);

// The whole text with every character replaced by its full lower-case mapping
// ("FINAL" gives "final", "İ" gives "i̇"); bytes that start no well-formed
// UTF-8 character are kept as they are.
std::string lower_full(std::string_view text);

// The case mapping of texts shown to people, independent of any locale:
// `lower_text` is `lower_full` with the final-sigma rule (a capital sigma
// after a cased letter, with no cased letter following, case-ignorable
// characters skipped both ways, becomes the final small sigma); `upper_text`
// maps every character by its full upper-case mapping ("ß" gives "SS").
// Bytes that start no well-formed character are kept. Appended to `out`.
void lower_text(std::string& out, std::string_view text);
void upper_text(std::string& out, std::string_view text);

// `upper_text` into a text of its own.
std::string upper_full(std::string_view text);

// The text with its first character replaced by its full upper-case mapping
// and the rest unchanged ("star" gives "Star", "ßx" gives "SSx"). A text
// whose first byte starts no well-formed character comes back unchanged.
std::string upper_first(std::string_view text);

}  // namespace tarn::unicode_case
