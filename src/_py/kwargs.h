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
std::optional<std::uint32_t> kwarg_u32(PyObject* kwargs, const char* key);
std::optional<NumSource> kwarg_num_source(PyObject* kwargs, const char* key);

// A size in whole pixels (`width`, `height`) as the request reader reads it:
// an integer, or a finite number rounded to the nearest pixel (halves away
// from zero), within the 32-bit range; nothing for any other object (a
// NaN, an infinity, a text, a flag).
std::optional<std::int32_t> pixels_of(PyObject* value);
std::optional<std::int32_t> kwarg_pixels(PyObject* kwargs, const char* key);
// False with a ValueError naming the keyword and its value when `width` or
// `height` is given (not None) as something that is no such size: a chart
// drawn at its default size in its place would report the caller's fault as
// a success.
bool pixel_keywords_readable(PyObject* kwargs);
std::optional<TextList> kwarg_text_list(PyObject* kwargs, const char* key);

}  // namespace tarn::py
