// Element-wise maps and conditional replacement: cells rewritten one by one,
// the frame's shape kept. A rewritten column keeps its name and its place;
// every other column is shared with the source.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "services/data/dframe/frame.h"
#include "services/data/dframe/select/filter.h"

namespace tarn::dframe {

namespace elementwise {

// The text a scalar argument matches and is written as: "true"/"false", the
// number's whole-or-shortest form with NaN as "NaN" (1e21 gives a 1 and 21
// zeros), or the text itself.
std::string cell_to_string(const Cell& cell);

// The nearest whole number, halves away from zero, the sign of zero kept,
// without the library call or a branch: below 2^52, |y| + 2^52 - 2^52 is |y|
// rounded to the nearest whole number (halves to even, exactly), and a half
// that went down is moved up. From 2^52 on (and for infinities and NaN) y
// is its own answer.
inline double round_half_away(double y) {
    constexpr double TWO_52 = 4503599627370496.0;
    const double a = std::fabs(y);
    double r = (a + TWO_52) - TWO_52;
    r += (r - a == -0.5) ? 1.0 : 0.0;
    return a < TWO_52 ? std::copysign(r, y) : y;
}

// x rounded to `decimals` places, halves away from zero, by the double
// product x * 10^decimals. Where that product overflows the value stays as
// it is; where 10^decimals is 0 (decimals of -309 and less) a finite value
// gives zero of its sign.
double round_to(double x, double factor);
// The same for a factor other than 0, without a branch, so that a loop of it
// vectorises: the rounded quotient is formed for every x and kept where the
// product is finite (a NaN or infinite x makes it so as well).
inline double round_to_nonzero(double x, double factor) {
    const double y = x * factor;
    const double rounded = round_half_away(y) / factor;
    return std::fabs(y) <= std::numeric_limits<double>::max() ? rounded : x;
}
// 10^decimals by square-and-multiply (1 / 10^-decimals when negative).
double round_factor(std::int32_t decimals);

}  // namespace elementwise

// Every F64 column with its sign bits cleared / rounded; other columns shared.
TarnDFrame abs_all(const TarnDFrame& f);
TarnDFrame round_all(const TarnDFrame& f, std::int32_t decimals);

// The cells of `col` equal to `old` become `new_value`, the column's kind kept.
TarnDFrame replace(const TarnDFrame& f, const std::string& col, const Cell& old, const Cell& new_value);

// `col` as texts, each text found among the keys replaced by its value; the
// column becomes Str.
TarnDFrame map_values(const TarnDFrame& f, const std::string& col,
                      const std::vector<std::pair<std::string, std::string>>& mapping);

// `col`'s cells whose Bool `cond_col` cell differs from `keep` become `other`
// (converted once to the column's kind). `cond_col` is looked up first; one
// not Bool throws FrameValueError "cond column must be boolean".
TarnDFrame conditional_replace(const TarnDFrame& f, const std::string& col, const std::string& cond_col,
                               const Cell& other, bool keep);

}  // namespace tarn::dframe
