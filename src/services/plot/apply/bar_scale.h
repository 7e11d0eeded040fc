// Per-bar drawn heights: each bar stretched or shrunk about its bottom edge
// in the browser, its data value left as it is.
#pragma once

#include <span>
#include <string>

namespace tarn::apply {

// The factors as the page reads them: "[2.0000,0.5000]", four decimals each,
// NaN and the infinities as NaN, Infinity and -Infinity.
std::string bar_scale_factors(std::span<const double> factors);

// Inserts the factors and the scaling script before the first `</body>` of
// the page and of every embedded page; each call's script runs.
std::string apply_bar_scale(std::string page, std::span<const double> factors);

}  // namespace tarn::apply
