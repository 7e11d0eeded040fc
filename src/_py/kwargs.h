// Readers of single keyword arguments of a call: texts, switches, integers,
// numeric series and text lists, each taken out of the keyword dictionary as
// it is or not at all. Nothing here raises.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "_py/python.h"
#include "_py/read_values.h"

namespace tarn::py {

// The object under `key` (borrowed), or null without a dictionary or key.
PyObject* kwarg_value(PyObject* kwargs, const char* key);

// Keyword readers over the keyword dictionary (null when there were no
// further keywords). Missing or unreadable keywords give nothing.
// Texts only texts; booleans only `bool` and NumPy booleans; the integer
// readers take integers (and integer-like objects) within range, never floats.
std::optional<std::string_view> kwarg_str(PyObject* kwargs, const char* key);
std::optional<bool> kwarg_bool(PyObject* kwargs, const char* key);
std::optional<std::int32_t> kwarg_i32(PyObject* kwargs, const char* key);
std::optional<std::uint32_t> kwarg_u32(PyObject* kwargs, const char* key);
std::optional<NumSource> kwarg_num_source(PyObject* kwargs, const char* key);
std::optional<TextList> kwarg_text_list(PyObject* kwargs, const char* key);

}  // namespace tarn::py
