// Readers of single keyword arguments of a call: texts, switches, integers,
// numeric series and text lists, each taken out of the keyword dictionary as
// it is or not at all. Nothing here raises.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include "_py/python.h"
#include "_py/read_values.h"

namespace tarn::py {

// Calls `fn(name, value)` for each keyword in call order whose name is a text
// (the request text leaves the others out), the value borrowed. The keyword
// dictionary is the call's own: nothing else can change it meanwhile. An `fn`
// that answers a bool stops the walk with false, which is then the answer.
template <class Fn>
bool for_each_keyword(PyObject* kwargs, Fn&& fn) {
    if (kwargs == nullptr) return true;
    Py_ssize_t pos = 0;
    PyObject* key = nullptr;
    PyObject* value = nullptr;
    while (PyDict_Next(kwargs, &pos, &key, &value)) {
        std::string_view name;
        if (!is_text(key) || !utf8_of(key, name)) continue;
        if constexpr (std::is_same_v<std::invoke_result_t<Fn&, std::string_view, PyObject*>, bool>) {
            if (!fn(name, value)) return false;
        } else {
            fn(name, value);
        }
    }
    return true;
}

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
