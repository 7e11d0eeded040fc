#include "_py/args_to_json.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <utility>

#include "_py/ref.h"
#include "bindings/request_json.h"
#include "kit/json.h"

namespace tarn::py {

namespace {

// ---- small interpreter helpers -------------------------------------------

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

bool is_numpy_array(PyObject* o) {
    for (PyTypeObject* t = Py_TYPE(o); t != nullptr; t = t->tp_base)
        if (std::strcmp(t->tp_name, "numpy.ndarray") == 0) return true;
    return false;
}

bool utf8_of(PyObject* text, std::string_view& out) {
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(text, &size);
    if (data == nullptr) return drop_error();
    out = std::string_view(data, static_cast<std::size_t>(size));
    return true;
}

// ---- element formats of buffers -------------------------------------------

enum class ElemKind : std::uint8_t { None, Signed, Unsigned, Float, Bool };

struct ElemFormat {
    ElemKind kind = ElemKind::None;
    std::size_t size = 0;
};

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
    case 'b': case 'h': case 'i': case 'l': case 'q': case 'n': kind = ElemKind::Signed; break;
    case 'B': case 'H': case 'I': case 'L': case 'Q': case 'N': kind = ElemKind::Unsigned; break;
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

// Objects whose buffer holds exactly the elements their sequence protocol
// yields: NumPy arrays of the plain array type and memory views. Subtypes and
// other exporters are read element by element.
bool buffer_is_sequence(PyObject* o) {
    return PyMemoryView_Check(o) || std::strcmp(Py_TYPE(o)->tp_name, "numpy.ndarray") == 0;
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

// A one-dimensional numeric buffer of the object, or nothing.
std::optional<NumSource> numeric_buffer(PyObject* o, ElemFormat& format) {
    std::optional<NumSource> src = buffer_of(o);
    if (!src) return std::nullopt;
    const Py_buffer* view = src->view.get();
    format = elem_format(*view);
    if (view->ndim != 1 || view->shape == nullptr || format.kind == ElemKind::None) return std::nullopt;
    return src;
}

bool copy_buffer(const Py_buffer& view, ElemFormat f, std::vector<double>& out) {
    const Py_ssize_t n = view.shape[0];
    const Py_ssize_t stride = view.strides != nullptr ? view.strides[0] : view.itemsize;
    out.resize(static_cast<std::size_t>(n));
    const char* p = static_cast<const char*>(view.buf);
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
bool convert_each(PyObject* o, std::vector<double>& out) {
    Ref items(PySequence_Tuple(o));
    if (!items) return drop_error();
    const Py_ssize_t n = PyTuple_GET_SIZE(items.p);
    out.clear();
    out.reserve(static_cast<std::size_t>(n));
    for (Py_ssize_t i = 0; i < n; ++i) {
        const double v = PyFloat_AsDouble(PyTuple_GET_ITEM(items.p, i));
        if (v == -1.0 && PyErr_Occurred()) return drop_error();
        out.push_back(v);
    }
    return true;
}

// ---- keyword values as JSON ------------------------------------------------

// Deepest level a container of a keyword value may stand at: the request
// reader accepts that many levels of nesting below the request object.
constexpr int kMaxValueLevel = json::kMaxDepth - 1;

namespace rj = request_json;

// The containers being written, outermost first. A list or dictionary met
// again inside itself is written as null there: a value holding itself twice
// would otherwise double the text at every level down to the depth limit.
// The same object met again beside itself (shared, not cyclic) is written in
// full each time.
using OpenContainers = std::vector<PyObject*>;

void write_value(std::string& out, PyObject* o, int level, OpenContainers& open);

bool is_open(const OpenContainers& open, PyObject* o) {
    return std::find(open.begin(), open.end(), o) != open.end();
}

// A one-dimensional numeric array whose float conversion fails (NumPy converts
// only arrays of one element) or an object without any number conversion,
// written straight from its buffer. Each element comes out as the value rules
// write the scalar it stands for.
bool write_buffer_array(std::string& out, PyObject* o) {
    if (!buffer_is_sequence(o)) return false;
    const bool numpy = !PyMemoryView_Check(o);
    ElemFormat f;
    std::optional<NumSource> src = numeric_buffer(o, f);
    if (!src) return false;
    const Py_buffer& view = *src->view;
    const Py_ssize_t n = view.shape[0];
    if (numpy && n == 1) return false;
    const Py_ssize_t stride = view.strides != nullptr ? view.strides[0] : view.itemsize;
    const char* p = static_cast<const char*>(view.buf);
    out += '[';
    for (Py_ssize_t i = 0; i < n; ++i, p += stride) {
        if (i > 0) out += ',';
        switch (f.kind) {
        case ElemKind::Bool: rj::put_bool(out, *p != 0); break;
        case ElemKind::Signed: rj::put_int(out, load_signed(p, f.size)); break;
        case ElemKind::Unsigned: {
            const std::uint64_t u = load_unsigned(p, f.size);
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                rj::put_int(out, static_cast<std::int64_t>(u));
            else
                rj::put_float(out, static_cast<double>(u));
            break;
        }
        case ElemKind::Float: rj::put_float(out, load_as_double(p, f)); break;
        case ElemKind::None: break;
        }
    }
    out += ']';
    return true;
}

void write_dict(std::string& out, PyObject* o, int level, OpenContainers& open) {
    Ref items(PyDict_Items(o));
    if (!items) {
        drop_error();
        rj::put_null(out);
        return;
    }
    std::vector<std::pair<std::string_view, PyObject*>> entries;
    const Py_ssize_t n = PyList_GET_SIZE(items.p);
    entries.reserve(static_cast<std::size_t>(n));
    for (Py_ssize_t i = 0; i < n; ++i) {
        PyObject* pair = PyList_GET_ITEM(items.p, i);
        PyObject* key = PyTuple_GET_ITEM(pair, 0);
        std::string_view name;
        if (!is_text(key) || !utf8_of(key, name)) continue;  // other keys are dropped
        entries.emplace_back(name, PyTuple_GET_ITEM(pair, 1));
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    out += '{';
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) out += ',';
        rj::put_text(out, entries[i].first);
        out += ':';
        write_value(out, entries[i].second, level + 1, open);
    }
    out += '}';
}

bool write_sequence(std::string& out, PyObject* o, int level, OpenContainers& open) {
    Ref items(PySequence_Tuple(o));
    if (!items) return drop_error();
    const Py_ssize_t n = PyTuple_GET_SIZE(items.p);
    out += '[';
    for (Py_ssize_t i = 0; i < n; ++i) {
        if (i > 0) out += ',';
        write_value(out, PyTuple_GET_ITEM(items.p, i), level + 1, open);
    }
    out += ']';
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

}  // namespace

// ---- number sources and lists ------------------------------------------------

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

bool read_float_list(PyObject* object, std::vector<double>& out) {
    if (object == nullptr || !is_sequence(object)) return false;
    ElemFormat f;
    if (buffer_is_sequence(object))
        if (std::optional<NumSource> src = numeric_buffer(object, f)) return copy_buffer(*src->view, f, out);
    return convert_each(object, out);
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

// ---- the request object ------------------------------------------------------

void write_json_str(std::string& out, std::string_view text) { rj::put_request_text(out, text); }

namespace {

void write_value(std::string& out, PyObject* o, int level, OpenContainers& open) {
    if (PyDict_Check(o)) {
        if (level > kMaxValueLevel || is_open(open, o)) return rj::put_null(out);
        open.push_back(o);
        write_dict(out, o, level, open);
        open.pop_back();
        return;
    }
    if (PyBool_Check(o) || is_numpy_bool(o)) {
        const int truth = PyObject_IsTrue(o);
        if (truth >= 0) return rj::put_bool(out, truth != 0);
        drop_error();
    }
    if (std::optional<std::int64_t> i = index_value(o)) return rj::put_int(out, *i);
    // Arrays whose float conversion is bound to fail are written from their
    // buffer, element by element as the rules below would write them.
    if (is_sequence(o) && level <= kMaxValueLevel && write_buffer_array(out, o)) return;
    const double d = PyFloat_AsDouble(o);
    if (!(d == -1.0 && PyErr_Occurred())) return rj::put_float(out, d);
    drop_error();
    if (is_text(o)) {
        std::string_view text;
        if (utf8_of(o, text)) return rj::put_text(out, text);
    } else if (PySequence_Check(o)) {
        if (level <= kMaxValueLevel && !is_open(open, o)) {
            open.push_back(o);
            const bool written = write_sequence(out, o, level, open);
            open.pop_back();
            if (written) return;
        }
    }
    rj::put_null(out);
}

}  // namespace

void py_any_to_json(std::string& out, PyObject* o, int level) {
    OpenContainers open;
    write_value(out, o, level, open);
}

std::string python_py_args_to_json(std::string_view title, PyObject* labels, PyObject* values,
                                   std::optional<std::string_view> theme, PyObject* kwargs) {
    std::string out;
    out.reserve(64 + title.size());
    rj::begin_request(out, title);

    std::vector<double> numbers;
    if (values != nullptr && read_float_list(values, numbers)) rj::put_values(out, numbers);

    if (labels != nullptr) {
        if (std::optional<TextList> texts = read_text_list(labels)) rj::put_text_labels(out, texts->items);
        else if (read_float_list(labels, numbers)) rj::put_number_labels(out, numbers);
    }

    if (theme) rj::put_theme(out, *theme);

    if (kwargs != nullptr) {
        Py_ssize_t pos = 0;
        PyObject* key = nullptr;
        PyObject* value = nullptr;
        // The keyword dictionary is the call's own: nothing else can change it
        // while the values are converted.
        while (PyDict_Next(kwargs, &pos, &key, &value)) {
            std::string_view name;
            if (!is_text(key) || !utf8_of(key, name)) continue;
            rj::begin_keyword(out, name);
            py_any_to_json(out, value, 1);
        }
    }
    rj::end_request(out);
    return out;
}

// ---- keyword readers -----------------------------------------------------------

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
