#include "_py/kwargs.h"

#include <limits>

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
    if (truth < 0) {
        drop_error();
        return std::nullopt;
    }
    return truth != 0;
}

std::optional<std::int32_t> kwarg_i32(PyObject* kwargs, const char* key) {
    PyObject* v = kwarg_value(kwargs, key);
    if (v == nullptr) return std::nullopt;
    std::optional<std::int64_t> i = index_value(v);
    if (!i || *i < std::numeric_limits<std::int32_t>::min() || *i > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*i);
}

std::optional<std::uint32_t> kwarg_u32(PyObject* kwargs, const char* key) {
    PyObject* v = kwarg_value(kwargs, key);
    if (v == nullptr) return std::nullopt;
    std::optional<std::int64_t> i = index_value(v);
    if (!i || *i < 0 || *i > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    return static_cast<std::uint32_t>(*i);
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
