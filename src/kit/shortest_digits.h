// The shortest decimal digits of a double: the number forms of numfmt.h lay
// these out (positional, with ".0", with an exponent). Kept apart so that the
// digit search is one piece with one table, tested against the standard
// library's shortest text.
#pragma once

#include <cstdint>

namespace tarn::kit {

// digits * 10^(exp10 - count + 1) is the value, `digits` has `count` decimal
// digits and no trailing zero, and `exp10` is the decimal exponent of the
// leading digit.
struct DecimalDigits {
    std::uint64_t digits = 0;
    int count = 0;
    int exp10 = 0;
};

// The shortest decimal that reads back as `magnitude` (finite and above
// zero): of the decimals with the fewest significant digits inside its
// rounding interval, the nearest to it, ties to the even last digit. The
// same digits as std::to_chars' shortest form. False for the values it
// leaves to that (the powers of two among normal doubles, whose rounding
// interval is lopsided); `out` is then unchanged.
bool shortest_decimal_digits(double magnitude, DecimalDigits& out);

}  // namespace tarn::kit
