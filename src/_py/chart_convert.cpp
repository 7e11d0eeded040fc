/*
 * Reads the argument at position `i` of a bound call and hands it back as a plain C++ value. The
 * result goes into a local first and reaches `out` only after every check has passed, so a refused
 * argument leaves the caller's variable as it was. The integer converters share `as_index`, whose
 * new reference each of them releases on every path. Exceptions raised by Python are reworded by
 * `with_param_name`, while range faults found here go through `overflow`; both return false, so a
 * converter can return their result directly.
 */
#include "_py/chart_convert.h"

#include <limits>
#include <string_view>

#include "_py/errors.h"

namespace tarn::py {

namespace {

// Prefixes the pending exception's message with "argument '{name}': ", keeping
// its type (TypeError or OverflowError).
bool with_param_name(const BoundArgs& a, std::size_t i) {
    PyObject* type = nullptr;
    PyObject* value = nullptr;
    PyObject* tb = nullptr;
    // Fetching clears the pending exception and passes ownership of all three references here, so
    // `PyObject_Str` below runs with none pending.
    PyErr_Fetch(&type, &value, &tb);
    PyErr_NormalizeException(&type, &value, &tb);
    PyObject* text = value ? PyObject_Str(value) : nullptr;
    if (text == nullptr) {
        // Taking the text of an exception can itself fail; the original type is then kept with a
        // fixed message.
        PyErr_Clear();
        PyErr_Format(type ? type : PyExc_TypeError, "argument '%s': invalid value", a.param_name(i));
    } else {
        PyErr_Format(type, "argument '%s': %U", a.param_name(i), text);
    }
    Py_XDECREF(text);
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(tb);
    return false;
}

bool overflow(const BoundArgs& a, std::size_t i, const char* what) {
    PyErr_Format(PyExc_OverflowError, "argument '%s': %s", a.param_name(i), what);
    return false;
}

// An integer object (new reference) or null with TypeError for floats and
// objects without `__index__`.
PyObject* as_index(const BoundArgs& a, std::size_t i, PyObject* value) {
    // Tested before `PyNumber_Index`, which would accept a float subclass that defines
    // `__index__`.
    if (PyFloat_Check(value)) {
        PyErr_Format(PyExc_TypeError, "argument '%s': 'float' object cannot be interpreted as an integer",
                     a.param_name(i));
        return nullptr;
    }
    PyObject* index = PyNumber_Index(value);
    if (index == nullptr) with_param_name(a, i);
    return index;
}

}  // namespace

bool arg_bool(const BoundArgs& a, std::size_t i, bool& out) {
    PyObject* value = a[i];
    if (!PyBool_Check(value)) return cannot_convert(a, i, "PyBool");
    out = value == Py_True;
    return true;
}

bool arg_i32(const BoundArgs& a, std::size_t i, std::int32_t& out) {
    PyObject* index = as_index(a, i, a[i]);
    if (index == nullptr) return false;
    int over = 0;
    long long v = PyLong_AsLongLongAndOverflow(index, &over);
    Py_DECREF(index);
    // -1 is also a legitimate value, so only a pending exception marks a failure.
    if (v == -1 && PyErr_Occurred()) return with_param_name(a, i);
    // `over` must be tested too: 2**70 comes back as -1 with `over` set to 1, which the range
    // comparison alone would accept.
    if (over != 0 || v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return overflow(a, i, "out of range for a 32-bit signed integer");
    out = static_cast<std::int32_t>(v);
    return true;
}

// Reads signed first to learn the sign, then unsigned only for values above the signed range. For
// 2**63 the first read sets `over` to 1 and the second returns 9223372036854775808; -5 is refused
// after the first. `index` must therefore stay alive until the second read.
bool arg_u64(const BoundArgs& a, std::size_t i, std::uint64_t& out) {
    PyObject* index = as_index(a, i, a[i]);
    if (index == nullptr) return false;
    int over = 0;
    long long v = PyLong_AsLongLongAndOverflow(index, &over);
    if (v == -1 && PyErr_Occurred()) {
        Py_DECREF(index);
        return with_param_name(a, i);
    }
    if (over < 0 || (over == 0 && v < 0)) {
        Py_DECREF(index);
        return overflow(a, i, "can't convert negative int to unsigned");
    }
    if (over == 0) {
        Py_DECREF(index);
        out = static_cast<std::uint64_t>(v);
        return true;
    }
    unsigned long long u = PyLong_AsUnsignedLongLong(index);
    Py_DECREF(index);
    if (u == static_cast<unsigned long long>(-1) && PyErr_Occurred()) {
        // Python's own exception is replaced by one that names the parameter.
        PyErr_Clear();
        return overflow(a, i, "out of range for a 64-bit unsigned integer");
    }
    out = u;
    return true;
}

bool arg_f64(const BoundArgs& a, std::size_t i, double& out) {
    PyObject* value = a[i];
    double v = PyFloat_AsDouble(value);
    if (v == -1.0 && PyErr_Occurred()) {
        // Only a TypeError is rewritten with the value's type name; others, such as the
        // OverflowError for 10**400, keep their type and text behind the parameter name.
        if (PyErr_ExceptionMatches(PyExc_TypeError)) {
            PyErr_Clear();
            PyObject* type_name = PyType_GetName(Py_TYPE(value));
            if (type_name == nullptr) return false;
            PyErr_Format(PyExc_TypeError, "argument '%s': must be real number, not %U", a.param_name(i), type_name);
            Py_DECREF(type_name);
            return false;
        }
        return with_param_name(a, i);
    }
    out = v;
    return true;
}

bool arg_u32_list(const BoundArgs& a, std::size_t i, std::vector<std::uint32_t>& out) {
    PyObject* value = a[i];
    // A `str` passes `PySequence_Check`, so it needs its own test.
    if (PyUnicode_Check(value) || !PySequence_Check(value)) return cannot_convert(a, i, "Sequence");
    PyObject* seq = PySequence_Fast(value, "");
    if (seq == nullptr) return with_param_name(a, i);
    const Py_ssize_t n = PySequence_Fast_GET_SIZE(seq);
    std::vector<std::uint32_t> colours;
    colours.reserve(static_cast<std::size_t>(n));
    bool ok = true;
    for (Py_ssize_t k = 0; k < n && ok; ++k) {
        PyObject* item = PySequence_Fast_GET_ITEM(seq, k);
        PyObject* index = as_index(a, i, item);
        if (index == nullptr) {
            ok = false;
            break;
        }
        int over = 0;
        long long v = PyLong_AsLongLongAndOverflow(index, &over);
        Py_DECREF(index);
        if (v == -1 && PyErr_Occurred()) ok = with_param_name(a, i);
        else if (over != 0 || v < 0 || v > 0xFFFFFFFFll)
            ok = overflow(a, i, "palette entry out of range 0 to 0xFFFFFFFF");
        else colours.push_back(static_cast<std::uint32_t>(v));
    }
    // Reached after success and failure alike, so the sequence is released exactly once.
    Py_DECREF(seq);
    if (!ok) return false;
    // Replaces the earlier contents instead of appending; an empty sequence gives an empty list.
    out = std::move(colours);
    return true;
}

bool arg_string(const BoundArgs& a, std::size_t i, std::string& out) {
    std::string_view view;
    if (!arg_str(a, i, view)) return false;
    // Copies by the view's length, so a NUL inside the text does not cut it short.
    out.assign(view);
    return true;
}

}  // namespace tarn::py
