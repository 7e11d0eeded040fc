/*
 * Looks up single entries of a call's keyword dictionary and turns each into a C++ value. The
 * lookups go through kwarg_value, whose result is borrowed, so the dictionary has to outlive a
 * returned text or series. An absent keyword and an unreadable one both come back empty;
 * pixel_keywords_readable separates the two for width and height by raising on a bad value.
 */
#include "_py/kwargs.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "_py/errors.h"
#include "_py/ref.h"

namespace tarn::py {

PyObject* kwarg_value(PyObject* kwargs, const char* key) {
    if (kwargs == nullptr) return nullptr;
    PyObject* value = PyDict_GetItemString(kwargs, key);  // borrowed; never raises
    return value;
}

std::optional<std::string_view> kwarg_str(PyObject* kwargs, const char* key) {
    PyObject* v = kwarg_value(kwargs, key);
    std::string_view text;
    if (v == nullptr || !is_text(v) || !utf8_of(v, text)) return std::nullopt;
    return text;
}

std::optional<bool> kwarg_bool(PyObject* kwargs, const char* key) {
    PyObject* v = kwarg_value(kwargs, key);
    if (v == nullptr || !(PyBool_Check(v) || is_numpy_bool(v))) return std::nullopt;
    const int truth = PyObject_IsTrue(v);
    // The truth test can raise; the error is dropped so that the empty answer leaves no exception
    // pending.
    if (truth < 0) {
        drop_error();
        return std::nullopt;
    }
    return truth != 0;
}

std::optional<std::uint32_t> kwarg_u32(PyObject* kwargs, const char* key) {
    PyObject* v = kwarg_value(kwargs, key);
    if (v == nullptr) return std::nullopt;
    std::optional<std::int64_t> i = index_value(v);
    // The 64-bit value is tested before the cast, which would otherwise turn 4294967296 into 0.
    if (!i || *i < 0 || *i > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    return static_cast<std::uint32_t>(*i);
}

std::optional<std::int32_t> pixels_of(PyObject* value) {
    constexpr double LEAST = std::numeric_limits<std::int32_t>::min();
    constexpr double MOST = std::numeric_limits<std::int32_t>::max();
    // A Python bool is an int and would pass the index test below, so True would become 1 pixel.
    if (PyBool_Check(value) || is_numpy_bool(value)) return std::nullopt;
    if (PyIndex_Check(value)) {
        const std::optional<std::int64_t> i = index_value(value);
        if (!i || !std::in_range<std::int32_t>(*i)) return std::nullopt;
        return static_cast<std::int32_t>(*i);
    }
    // A float, or a NumPy float of any width; texts never (they have no
    // `__float__` of their own).
    if (!PyFloat_Check(value) && Py_TYPE(value)->tp_as_number == nullptr) return std::nullopt;
    // A str has a number table too, for its % operator, so the missing nb_float is what turns it
    // away.
    if (!PyFloat_Check(value) && Py_TYPE(value)->tp_as_number->nb_float == nullptr) return std::nullopt;
    const double d = PyFloat_AsDouble(value);
    // -1.0 is both a valid result and the failure mark; only a pending error tells them apart.
    if (d == -1.0 && PyErr_Occurred()) {
        drop_error();
        return std::nullopt;
    }
    const double rounded = std::round(d);
    // The limits apply after rounding: 2147483647.4 becomes 2147483647 and passes, 2147483647.5
    // becomes 2147483648 and is refused before the cast.
    if (!(rounded >= LEAST && rounded <= MOST)) return std::nullopt;  // NaN fails both
    return static_cast<std::int32_t>(rounded);
}

std::optional<std::int32_t> kwarg_pixels(PyObject* kwargs, const char* key) {
    PyObject* v = kwarg_value(kwargs, key);
    if (v == nullptr) return std::nullopt;
    return pixels_of(v);
}

bool pixel_keywords_readable(PyObject* kwargs) {
    for (const char* key : {"width", "height"}) {
        PyObject* v = kwarg_value(kwargs, key);
        if (v == nullptr || v == Py_None || pixels_of(v)) continue;
        // Stays in the message when repr fails or its text cannot be read.
        std::string shown = "?";
        if (const Ref repr{PyObject_Repr(v)}) {
            std::string_view text;
            if (utf8_of(repr.p, text)) shown.assign(text.substr(0, 80));
        }
        drop_error();
        set_error(PyExc_ValueError, std::string("tarnwick: ") + key + " must be a number of pixels within the 32-bit range, not " + shown);
        return false;
    }
    return true;
}

std::optional<NumSource> kwarg_num_source(PyObject* kwargs, const char* key) {
    PyObject* v = kwarg_value(kwargs, key);
    if (v == nullptr) return std::nullopt;
    return extract_num_source(v);
}

std::optional<TextList> kwarg_text_list(PyObject* kwargs, const char* key) {
    PyObject* v = kwarg_value(kwargs, key);
    if (v == nullptr) return std::nullopt;
    return read_text_list(v);
}

}  // namespace tarn::py
