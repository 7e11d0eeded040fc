// The decimal number grammar shared by the table and the frame readers, and
// the text form a table gives its number cells.
#pragma once

#include <string>
#include <string_view>

namespace tarn::kit {

// Reads the whole text as a decimal number, correctly rounded: an optional "+"
// or "-", then digits with an optional "." and fraction, or "." and digits,
// then an optional exponent ("e"/"E", optional sign, digits); or, after the
// sign, "inf", "infinity" or "nan" in any letter case. No white space, no
// separators, no hexadecimal, no "nan(...)". A magnitude too large for a
// double reads as an infinity, one too small as zero (with its sign). False,
// `out` untouched, when the text does not match.
bool parse_decimal(std::string_view text, double& out);

// Text form of a number cell: a value within 1e-9 of a whole number in the
// signed 64-bit range as that integer ("3", "-2", "0" for -0.0); otherwise the
// shortest round-trip digits written positionally; "NaN", "inf", "-inf".
void put_cell_num(std::string& out, double v);
std::string fmt_cell_num(double v);

}  // namespace tarn::kit
