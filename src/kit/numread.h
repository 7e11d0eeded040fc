// Reading a number from a text a request wrote by hand (a time of day, a
// size): the whole text must be the number, nothing around it.
#pragma once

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

}  // namespace tarn::kit
