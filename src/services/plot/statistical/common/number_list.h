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

// The values narrowed to 32 bits (as static_cast<std::int32_t> does), in
// plain decimal, separated by commas.
void put_i32_list(std::string& out, std::span<const std::int64_t> values);

}  // namespace tarn::common
