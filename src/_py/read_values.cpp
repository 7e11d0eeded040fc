#include "_py/read_values.h"

#include <bit>
#include <cstring>
#include <limits>

#include "_py/ref.h"

namespace tarn::py {

namespace {

bool is_numpy_array(PyObject* o) {
    for (PyTypeObject* t = Py_TYPE(o); t != nullptr; t = t->tp_base)
        if (std::strcmp(t->tp_name, "numpy.ndarray") == 0) return true;
    return false;
}

// The element kind of a buffer format in native byte order ("d", "<d", "=l",
// "?", ...); None for anything else (byte-swapped data, half floats, records).
ElemFormat elem_format(const Py_buffer& view) {
    const char* f = view.format != nullptr ? view.format : "B";
    if (*f == '@' || *f == '=') ++f;
    else if (*f == '<') {
        if constexpr (std::endian::native != std::endian::little) return {};
        ++f;
    }
    if (f[0] == '\0' || f[1] != '\0') return {};
    const auto size = static_cast<std::size_t>(view.itemsize);
    ElemKind kind = ElemKind::None;
    switch (f[0]) {
    case 'b':
    case 'h':
    case 'i':
    case 'l':
    case 'q':
    case 'n': kind = ElemKind::Signed; break;
    case 'B':
    case 'H':
    case 'I':
    case 'L':
    case 'Q':
    case 'N': kind = ElemKind::Unsigned; break;
    case 'f': kind = size == 4 ? ElemKind::Float : ElemKind::None; break;
    case 'd': kind = size == 8 ? ElemKind::Float : ElemKind::None; break;
    case '?': kind = size == 1 ? ElemKind::Bool : ElemKind::None; break;
    default: return {};
    }
    if (size != 1 && size != 2 && size != 4 && size != 8) return {};
    return {kind, size};
}

template <class T>
T load(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The object's buffer with shape, strides and format, or nothing. The view
// holds a reference to the object until it is released.
std::optional<NumSource> buffer_of(PyObject* o) {
    if (!PyObject_CheckBuffer(o)) return std::nullopt;
    auto* view = new Py_buffer{};
    if (PyObject_GetBuffer(o, view, PyBUF_RECORDS_RO) < 0) {
        delete view;
        drop_error();
        return std::nullopt;
    }
    NumSource src;
    src.view.reset(view);
    return src;
}

bool copy_buffer(const Py_buffer& view, ElemFormat f, std::vector<double>& out) {
    const Py_ssize_t n = view.shape[0];
    const Py_ssize_t stride = view.strides != nullptr ? view.strides[0] : view.itemsize;
    out.resize(static_cast<std::size_t>(n));
    const char* p = static_cast<const char*>(view.buf);
    if (f.kind == ElemKind::Float && f.size == sizeof(double) && stride == sizeof(double)) {
        if (n > 0) std::memcpy(out.data(), p, static_cast<std::size_t>(n) * sizeof(double));  // native doubles in a row
        return true;
    }
    for (Py_ssize_t i = 0; i < n; ++i, p += stride) out[static_cast<std::size_t>(i)] = load_as_double(p, f);
    return true;
}

bool in_place_floats(const Py_buffer& view, ElemFormat f) {
    return f.kind == ElemKind::Float && f.size == 8 && view.ndim >= 1 &&
           (PyBuffer_IsContiguous(&view, 'C') || PyBuffer_IsContiguous(&view, 'F')) &&
           reinterpret_cast<std::uintptr_t>(view.buf) % alignof(double) == 0;
}

// An array of native 64-bit floats, of any number of dimensions, whose
// elements lie in one contiguous run: used in place. Nothing otherwise.
std::optional<NumSource> floats_in_place(PyObject* o) {
    std::optional<NumSource> src = buffer_of(o);
    if (!src || !in_place_floats(*src->view, elem_format(*src->view))) return std::nullopt;
    return src;
}

// Element by element through the float conversion, on a snapshot of the
// sequence (a conversion may run Python code that changes the original).
bool convert_each(PyObject* o, std::vector<double>& out, bool none_is_missing = false) {
    Ref items(PySequence_Tuple(o));
    if (!items) return drop_error();
    const Py_ssize_t n = PyTuple_GET_SIZE(items.p);
    out.clear();
    out.reserve(static_cast<std::size_t>(n));
    for (Py_ssize_t i = 0; i < n; ++i) {
        PyObject* item = PyTuple_GET_ITEM(items.p, i);
        if (none_is_missing && item == Py_None) {
            out.push_back(std::numeric_limits<double>::quiet_NaN());
            continue;
        }
        const double v = PyFloat_AsDouble(item);
        if (v == -1.0 && PyErr_Occurred()) return drop_error();
        out.push_back(v);
    }
    return true;
}

}  // namespace

// Clears the pending error, if any, and answers false: a reading that failed
// leaves no trace.
bool drop_error() {
    PyErr_Clear();
    return false;
}

bool is_text(PyObject* o) { return PyUnicode_Check(o); }

bool is_sequence(PyObject* o) { return !is_text(o) && PySequence_Check(o); }

// NumPy's boolean scalar, by type name ("numpy.bool" since NumPy 2,
// "numpy.bool_" before): NumPy is not linked, only its objects are read.
bool is_numpy_bool(PyObject* o) {
    const char* name = Py_TYPE(o)->tp_name;
    return std::strcmp(name, "numpy.bool") == 0 || std::strcmp(name, "numpy.bool_") == 0;
}

bool utf8_of(PyObject* text, std::string_view& out) {
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(text, &size);
    if (data == nullptr) return drop_error();
    out = std::string_view(data, static_cast<std::size_t>(size));
    return true;
}

std::optional<std::int64_t> index_value(PyObject* o) {
    if (!PyIndex_Check(o)) return std::nullopt;
    Ref index(PyNumber_Index(o));
    if (!index) {
        drop_error();
        return std::nullopt;
    }
    int overflow = 0;
    const long long v = PyLong_AsLongLongAndOverflow(index.p, &overflow);
    if (overflow != 0) return std::nullopt;
    if (v == -1 && PyErr_Occurred()) {
        drop_error();
        return std::nullopt;
    }
    return static_cast<std::int64_t>(v);
}

std::int64_t load_signed(const char* p, std::size_t size) {
    switch (size) {
    case 1: return load<std::int8_t>(p);
    case 2: return load<std::int16_t>(p);
    case 4: return load<std::int32_t>(p);
    default: return load<std::int64_t>(p);
    }
}

std::uint64_t load_unsigned(const char* p, std::size_t size) {
    switch (size) {
    case 1: return load<std::uint8_t>(p);
    case 2: return load<std::uint16_t>(p);
    case 4: return load<std::uint32_t>(p);
    default: return load<std::uint64_t>(p);
    }
}

// The element at `p` as the interpreter's float conversion would give it.
double load_as_double(const char* p, ElemFormat f) {
    switch (f.kind) {
    case ElemKind::Signed: return static_cast<double>(load_signed(p, f.size));
    case ElemKind::Unsigned: return static_cast<double>(load_unsigned(p, f.size));
    case ElemKind::Float: return f.size == 4 ? static_cast<double>(load<float>(p)) : load<double>(p);
    case ElemKind::Bool: return *p != 0 ? 1.0 : 0.0;
    case ElemKind::None: break;
    }
    return 0.0;
}

ElemFormat element_format(const Py_buffer& view) { return elem_format(view); }

// Objects whose buffer holds exactly the elements their sequence protocol
// yields: NumPy arrays of the plain array type and memory views. Subtypes and
// other exporters are read element by element.
bool buffer_is_sequence(PyObject* o) {
    return PyMemoryView_Check(o) || std::strcmp(Py_TYPE(o)->tp_name, "numpy.ndarray") == 0;
}

// A one-dimensional numeric buffer of the object, or nothing.
std::optional<NumSource> numeric_buffer(PyObject* o, ElemFormat& format) {
    std::optional<NumSource> src = buffer_of(o);
    if (!src) return std::nullopt;
    const Py_buffer* view = src->view.get();
    format = elem_format(*view);
    if (view->ndim != 1 || view->shape == nullptr || format.kind == ElemKind::None) return std::nullopt;
    return src;
}

void NumSource::BufferRelease::operator()(Py_buffer* view) const noexcept {
    PyBuffer_Release(view);
    delete view;
}

std::span<const double> NumSource::as_slice() const {
    if (view) {
        // The product of the dimensions: len is the whole array's bytes.
        const auto count = static_cast<std::size_t>(view->len) / sizeof(double);
        if (view->buf == nullptr || count == 0) return {};
        return {static_cast<const double*>(view->buf), count};
    }
    return list;
}

bool read_float_list(PyObject* object, std::vector<double>& out, bool none_is_missing) {
    if (object == nullptr || !is_sequence(object)) return false;
    ElemFormat f;
    if (buffer_is_sequence(object))
        if (std::optional<NumSource> src = numeric_buffer(object, f)) return copy_buffer(*src->view, f, out);
    return convert_each(object, out, none_is_missing);
}

std::optional<NumSource> extract_num_source(PyObject* object) {
    if (object == nullptr || !is_sequence(object)) return std::nullopt;
    // NumPy arrays of any array type (subtypes included) and memory views are
    // used in place when they hold native 64-bit floats in one contiguous run.
    ElemFormat f;
    if (is_numpy_array(object) || PyMemoryView_Check(object)) {
        if (std::optional<NumSource> src = floats_in_place(object)) return src;
        if (std::optional<NumSource> src = numeric_buffer(object, f)) {
            if (buffer_is_sequence(object)) {
                NumSource copy;
                copy_buffer(*src->view, f, copy.list);
                copy.strided = !PyBuffer_IsContiguous(src->view.get(), 'A');
                return copy;
            }
        }
    }
    NumSource copy;
    if (!convert_each(object, copy.list)) return std::nullopt;
    return copy;
}

std::optional<TextList> read_text_list(PyObject* object) {
    if (object == nullptr || !is_sequence(object)) return std::nullopt;
    TextList list;
    list.holder.reset(PySequence_Tuple(object));
    if (!list.holder) {
        drop_error();
        return std::nullopt;
    }
    const Py_ssize_t n = PyTuple_GET_SIZE(list.holder.get());
    list.items.reserve(static_cast<std::size_t>(n));
    for (Py_ssize_t i = 0; i < n; ++i) {
        PyObject* item = PyTuple_GET_ITEM(list.holder.get(), i);
        std::string_view text;
        if (!is_text(item) || !utf8_of(item, text)) return std::nullopt;
        list.items.push_back(text);
    }
    return list;
}

}  // namespace tarn::py
