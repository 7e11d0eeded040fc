// Numbers of a page script written as comma-separated lists ("1.00,-2.50"):
// the coordinate and index arrays of a 3D page hold tens or hundreds of
// thousands of them. A long list is written in parts on the worker pool, each
// part into a text of its own, and the parts appended in order: the text is
// the same on any number of threads.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tarn::common {

// The values in the two-decimal form (kit::write_f2), separated by commas.
void put_f2_list(std::string& out, std::span<const double> values);

// Coordinates of a 3D scene: in the two-decimal form while it keeps the
// list's shape (the finite values span at least 0.1, ten steps of that form,
// or are all 0, and none reaches 1e15); else, for a list of small numbers, in the fixed form with as
// many decimals as resolve a thousandth of their span (of their largest
// magnitude when they are all equal), and a list that reaches 1e15 in the
// fixed form with no decimals, where the two-decimal form would saturate.
// Values that are not finite are written as in the two-decimal form.
void put_coordinate_list(std::string& out, std::span<const double> values);

// The values narrowed to 32 bits (as static_cast<std::int32_t> does), in
// plain decimal, separated by commas.
void put_i32_list(std::string& out, std::span<const std::int64_t> values);

}  // namespace tarn::common
