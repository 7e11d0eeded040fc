// Reading a text as a number where the text may just as well be a name (axis
// labels that double as positions).
#pragma once

#include <optional>
#include <string_view>

namespace tarn::kit {

// The whole text as a 64-bit float in plain decimal syntax: one optional sign
// ("+" or "-"), digits with an optional fraction (at least one digit in all),
// an optional exponent (e or E, an optional sign, digits); or one of the words
// inf, infinity and nan in any letter case after the optional sign. No spaces,
// no hexadecimal, no "nan(...)", nothing else. Magnitudes beyond the 64-bit
// range give an infinity, tiny ones zero (with their sign).
std::optional<double> read_decimal(std::string_view text);

}  // namespace tarn::kit
