// Reading a number from a text a request wrote by hand (a time of day, a
// size): the whole text must be the number, nothing around it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarn::kit {

// The decimal floating-point number that is the whole of `text`: an optional
// sign ("+" or "-"), digits with an optional fraction and exponent, or one of
// the words inf, infinity and nan in any case. No blanks anywhere, no
// hexadecimal, no "nan(...)". A number beyond the range of a double reads as
// the infinity of its sign, one below it as zero of its sign. Anything else,
// the empty text included, is no number.
std::optional<double> read_decimal(std::string_view text);
// The same for loops over many texts: false for no number, `out` then
// unchanged.
bool read_decimal(std::string_view text, double& out);

// The quick road of read_decimal_in, on a processor that has it
// (WIDE_DECIMALS): the text [p, end) read from the 33 bytes that end at
// `end`, or false for read_decimal to read it.
bool read_usual_wide(const char* p, const char* end, double& out);
extern const bool WIDE_DECIMALS;

// As read_decimal, for a text that lies within `bytes`, every byte of which
// may be read (a field of a file in memory): the usual forms, digits with at
// most one point, are read from the bytes around the text's end at once,
// without a branch that depends on the number. Any other text, or one too
// near the start of `bytes`, is read as read_decimal reads it. Inline: a
// reader of a file calls it for every field of a number column.
inline bool read_decimal_in(std::string_view text, std::string_view bytes, double& out) {
    // Unsigned, so a text outside `bytes` (one before it) fails the first test.
    const auto from = reinterpret_cast<std::uintptr_t>(text.data()) - reinterpret_cast<std::uintptr_t>(bytes.data());
    if (WIDE_DECIMALS && !text.empty() && from <= bytes.size() && text.size() <= bytes.size() - from &&
        from + text.size() >= 33 && read_usual_wide(text.data(), text.data() + text.size(), out))
        return true;
    return read_decimal(text, out);
}

}  // namespace tarn::kit
