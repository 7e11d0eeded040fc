#include "_py/ml_call.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "_py/args_to_json.h"
#include "_py/kwargs.h"
#include "_py/read_values.h"
#include "_py/ref.h"

namespace tarn::py {

namespace {

using ml::helpers::NumberArray;
using Elements = NumberArray::Elements;

// An array member: where its elements lie, and what keeps them there.
struct ArrayMember {
    NumberArray array;
    std::shared_ptr<const void> owner;
};

// Elements converted once, row-major (a plain list: one element per row).
template <class T>
ArrayMember owned(std::vector<T> values, bool nested, std::size_t rows, std::size_t cols, Elements elements) {
    auto held = std::make_shared<const std::vector<T>>(std::move(values));
    NumberArray a;
    a.elements = elements;
    a.data = held->data();
    a.nested = nested;
    a.rows = rows;
    a.cols = cols;
    a.row_stride = static_cast<std::ptrdiff_t>(cols * sizeof(T));
    a.col_stride = static_cast<std::ptrdiff_t>(sizeof(T));
    return {a, std::move(held)};
}

// ---- NumPy arrays -----------------------------------------------------------

// Whether objects of `type` are NumPy arrays: ndarray itself or a type made
// from it (a masked array, a matrix, a caller's own subclass).
bool is_ndarray_type(const PyTypeObject* type) {
    for (; type != nullptr; type = type->tp_base)
        if (std::strcmp(type->tp_name, "numpy.ndarray") == 0) return true;
    return false;
}

// The mask of a masked array as one flag per element, row-major, when any
// element is masked; empty for an unmasked array, one with no element masked
// and any other array. Nothing when the mask cannot be read in the array's
// shape (then the array is not taken here).
std::optional<std::vector<char>> masked_elements(PyObject* o, std::size_t rows, std::size_t cols, bool nested) {
    if (Py_TYPE(o) == nullptr || std::strcmp(Py_TYPE(o)->tp_name, "numpy.ndarray") == 0) return std::vector<char>{};
    if (!PyObject_HasAttrString(o, "mask") || !PyObject_HasAttrString(o, "filled")) return std::vector<char>{};
    Ref mask(PyObject_GetAttrString(o, "mask"));
    if (!mask) {
        drop_error();
        return std::nullopt;
    }
    const Buffer view = buffer_of(mask.p);
    if (!view) {
        // The mask of an array with nothing masked is one false flag.
        const int truth = PyObject_IsTrue(mask.p);
        if (truth < 0) drop_error();
        if (truth != 0) return std::nullopt;
        return std::vector<char>{};
    }
    if (view->ndim == 0 && view->itemsize == 1) {
        if (*static_cast<const char*>(view->buf) != 0) return std::vector<char>(rows * cols, 1);
        return std::vector<char>{};
    }
    if (view->ndim != (nested ? 2 : 1) || view->itemsize != 1 || view->strides == nullptr ||
        static_cast<std::size_t>(view->shape[0]) != rows || (nested && static_cast<std::size_t>(view->shape[1]) != cols))
        return std::nullopt;
    std::vector<char> flags(rows * cols);
    bool any = false;
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < cols; ++c) {
            const char* at = static_cast<const char*>(view->buf) + static_cast<std::ptrdiff_t>(r) * view->strides[0] +
                             (nested ? static_cast<std::ptrdiff_t>(c) * view->strides[1] : 0);
            flags[r * cols + c] = *at != 0 ? 1 : 0;
            any |= *at != 0;
        }
    if (!any) flags.clear();
    return flags;
}

// A one- or two-dimensional NumPy array of native numbers, in the shapes the
// request text writes as a list of numbers or a list of rows of numbers: an
// array of one element is written as a number and so is a row of one
// element, booleans as true and false; none of these is taken here. Arrays
// of types made from ndarray are read through the same buffer. 64-bit floats
// and integers are read in place; other numbers are converted once (an
// unsigned integer beyond the signed 64-bit range is written as a float),
// NaN and the infinities kept, as in place, for the reader to refuse at
// their place; a masked array's masked elements count as missing (NaN).
std::optional<ArrayMember> numpy_array(PyObject* o) {
    if (!is_ndarray_type(Py_TYPE(o))) return std::nullopt;
    auto* view = new Py_buffer{};
    if (PyObject_GetBuffer(o, view, PyBUF_RECORDS_RO) < 0) {
        delete view;
        drop_error();
        return std::nullopt;
    }
    std::shared_ptr<const Py_buffer> held(view, [](const Py_buffer* v) {
        PyBuffer_Release(const_cast<Py_buffer*>(v));
        delete v;
    });
    if (view->ndim < 1 || view->ndim > 2 || view->shape == nullptr || view->strides == nullptr) return std::nullopt;
    const ElemFormat f = element_format(*view);
    if (f.kind != ElemKind::Float && f.kind != ElemKind::Signed && f.kind != ElemKind::Unsigned)
        return std::nullopt;

    NumberArray a;
    a.nested = view->ndim == 2;
    a.rows = static_cast<std::size_t>(view->shape[0]);
    a.cols = a.nested ? static_cast<std::size_t>(view->shape[1]) : 1;
    if (a.nested ? a.cols == 1 : a.rows == 1) return std::nullopt;
    a.row_stride = view->strides[0];
    a.col_stride = a.nested ? view->strides[1] : 0;
    a.data = view->buf;
    const std::optional<std::vector<char>> masked = masked_elements(o, a.rows, a.cols, a.nested);
    if (!masked) return std::nullopt;
    if (masked->empty() && f.size == 8 && f.kind != ElemKind::Unsigned) {
        a.elements = f.kind == ElemKind::Float ? Elements::Floats : Elements::Integers;
        return ArrayMember{a, std::move(held)};
    }

    auto element = [&](std::size_t r, std::size_t c) {
        return static_cast<const char*>(view->buf) + static_cast<std::ptrdiff_t>(r) * a.row_stride +
               static_cast<std::ptrdiff_t>(c) * a.col_stride;
    };
    if (f.kind == ElemKind::Float || !masked->empty()) {
        std::vector<double> values(a.rows * a.cols);
        for (std::size_t r = 0; r < a.rows; ++r)
            for (std::size_t c = 0; c < a.cols; ++c) {
                const char* at = element(r, c);
                double& v = values[r * a.cols + c];
                if (f.kind == ElemKind::Float) v = load_as_double(at, f);
                else if (f.kind == ElemKind::Signed) v = static_cast<double>(load_signed(at, f.size));
                else v = static_cast<double>(load_unsigned(at, f.size));
            }
        for (std::size_t i = 0; i < masked->size(); ++i)
            if ((*masked)[i] != 0) values[i] = std::numeric_limits<double>::quiet_NaN();
        return owned(std::move(values), a.nested, a.rows, a.cols, Elements::Floats);
    }
    std::vector<std::int64_t> values(a.rows * a.cols);
    for (std::size_t r = 0; r < a.rows; ++r)
        for (std::size_t c = 0; c < a.cols; ++c) {
            std::int64_t& v = values[r * a.cols + c];
            if (f.kind == ElemKind::Signed) {
                v = load_signed(element(r, c), f.size);
                continue;
            }
            const std::uint64_t u = load_unsigned(element(r, c), f.size);
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
            v = static_cast<std::int64_t>(u);
        }
    return owned(std::move(values), a.nested, a.rows, a.cols, Elements::Integers);
}

// ---- lists ------------------------------------------------------------------

// The numbers of lists and tuples, as the request text writes them: floats
// (finite: NaN and the infinities are written as null) and integers within 64
// bits (others are written as floats). Both forms are kept until a float shows
// that the integers are not needed.
struct ListNumbers {
    std::vector<double> floats;
    std::vector<std::int64_t> integers;
    bool any_float = false;
    bool any_integer = false;

    // False on an element of any other kind. Nothing here runs Python code:
    // the list cannot change meanwhile.
    bool add(PyObject* seq) {
        const Py_ssize_t n = PySequence_Fast_GET_SIZE(seq);
        PyObject** items = PySequence_Fast_ITEMS(seq);
        for (Py_ssize_t i = 0; i < n; ++i) {
            PyObject* item = items[i];
            if (PyFloat_CheckExact(item)) {
                const double v = PyFloat_AS_DOUBLE(item);
                if (!std::isfinite(v)) return false;
                floats.push_back(v);
                any_float = true;
                integers.clear();
            } else if (PyLong_CheckExact(item)) {
                int overflow = 0;
                const long long x = PyLong_AsLongLongAndOverflow(item, &overflow);
                if (overflow != 0 || (x == -1 && PyErr_Occurred())) return drop_error();
                floats.push_back(static_cast<double>(x));
                if (!any_float) integers.push_back(x);
                any_integer = true;
            } else {
                return false;
            }
        }
        return true;
    }

    ArrayMember member(bool nested, std::size_t rows, std::size_t cols) {
        if (!any_float) return owned(std::move(integers), nested, rows, cols, Elements::Integers);
        return owned(std::move(floats), nested, rows, cols, any_integer ? Elements::Mixed : Elements::Floats);
    }
};

bool is_list(PyObject* o) { return PyList_CheckExact(o) || PyTuple_CheckExact(o); }

// A list or tuple of numbers, or of lists or tuples of numbers all of one
// length.
std::optional<ArrayMember> list_array(PyObject* o) {
    if (!is_list(o)) return std::nullopt;
    const Py_ssize_t n = PySequence_Fast_GET_SIZE(o);
    PyObject** items = PySequence_Fast_ITEMS(o);
    ListNumbers numbers;
    if (n == 0 || !is_list(items[0])) {
        numbers.floats.reserve(static_cast<std::size_t>(n));
        if (!numbers.add(o)) return std::nullopt;
        return numbers.member(false, static_cast<std::size_t>(n), 1);
    }
    const Py_ssize_t cols = PySequence_Fast_GET_SIZE(items[0]);
    numbers.floats.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(cols));
    for (Py_ssize_t i = 0; i < n; ++i)
        if (!is_list(items[i]) || PySequence_Fast_GET_SIZE(items[i]) != cols || !numbers.add(items[i]))
            return std::nullopt;
    return numbers.member(true, static_cast<std::size_t>(n), static_cast<std::size_t>(cols));
}

}  // namespace

std::optional<ml::helpers::Call> ml_call(std::string_view title, PyObject* labels, PyObject* values,
                                         std::optional<std::string_view> theme, PyObject* kwargs) {
    if (labels != nullptr || values != nullptr || theme) return std::nullopt;
    ml::helpers::Call call = ml::helpers::Call::of_members();
    std::string text;
    write_json_str(text, title);
    call.add_text("title", std::move(text));
    for_each_keyword(kwargs, [&](std::string_view name, PyObject* value) {
        std::optional<ArrayMember> array = numpy_array(value);
        if (!array) array = list_array(value);
        if (array) {
            call.add_array(std::string(name), array->array, std::move(array->owner),
                           [value](std::string& out) { py_any_to_json(out, value, 1); });
            return;
        }
        std::string json;
        py_any_to_json(json, value, 1);
        call.add_text(std::string(name), std::move(json));
    });
    return call;
}

}  // namespace tarn::py
