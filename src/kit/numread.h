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
// The same for a text that lies within `bytes`, every byte of which may be
// read (a field of a file in memory): the usual forms, digits with at most
// one point, are read from the bytes around the text's end at once, without
// a branch that depends on the number. Any other text, or one too near the
// start of `bytes`, is read as read_decimal reads it.
bool read_decimal_in(std::string_view text, std::string_view bytes, double& out);

}  // namespace tarn::kit
