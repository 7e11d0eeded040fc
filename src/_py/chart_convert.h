// Argument conversions of the `Chart` methods and the configuration functions,
// on top of the binder's `arg_str`. Each returns false with the Python
// exception set (TypeError or OverflowError naming the parameter) when the
// argument cannot be converted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "_py/args.h"

namespace tarn::py {

// `True` or `False` only (an integer is refused).
bool arg_bool(const BoundArgs& a, std::size_t i, bool& out);

// A Python integer (or an object with `__index__`; floats are refused) within
// the 32-bit signed range; outside it, OverflowError.
bool arg_i32(const BoundArgs& a, std::size_t i, std::int32_t& out);

// A non-negative integer that fits 64 bits; negative or larger: OverflowError.
bool arg_u64(const BoundArgs& a, std::size_t i, std::uint64_t& out);

// Anything Python converts to a float.
bool arg_f64(const BoundArgs& a, std::size_t i, double& out);

// A sequence that is not a `str` of integers from 0 to 0xFFFFFFFF.
bool arg_u32_list(const BoundArgs& a, std::size_t i, std::vector<std::uint32_t>& out);

// `str` as an owned UTF-8 copy.
bool arg_string(const BoundArgs& a, std::size_t i, std::string& out);

}  // namespace tarn::py
