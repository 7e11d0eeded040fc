#include "_py/read_values.h"

#include <algorithm>
#include <cmath>
#include <bit>
#include <cstring>
#include <limits>

#include "_py/ref.h"
#include "_py/string_array.h"
#include "core/worker_pool.h"
#include "services/plot/statistical/common/distinct_texts.h"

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
    case 'e': kind = size == 2 ? ElemKind::Float : ElemKind::None; break;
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

// The object's buffer with shape, strides and format, or nothing.
std::optional<NumSource> buffer_source(PyObject* o) {
    Buffer view = buffer_of(o);
    if (!view) return std::nullopt;
    NumSource src;
    src.view = std::move(view);
    return src;
}

bool copy_buffer(const Py_buffer& view, ElemFormat f, std::vector<double>& out) {
    const Py_ssize_t n = view.shape[0];
    const Py_ssize_t stride = view.strides != nullptr ? view.strides[0] : view.itemsize;
    const char* p = static_cast<const char*>(view.buf);
    if (f.kind == ElemKind::Float && f.size == sizeof(double) && stride == sizeof(double)) {
        // Native doubles in a row, copied as they are (the list is not
        // cleared first).
        const auto* first = reinterpret_cast<const double*>(p);
        if (n > 0 && reinterpret_cast<std::uintptr_t>(p) % alignof(double) == 0) {
            out.assign(first, first + n);
            return true;
        }
        out.resize(static_cast<std::size_t>(n));
        if (n > 0) std::memcpy(out.data(), p, static_cast<std::size_t>(n) * sizeof(double));
        return true;
    }
    out.resize(static_cast<std::size_t>(n));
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
    std::optional<NumSource> src = buffer_source(o);
    if (!src || !in_place_floats(*src->view, elem_format(*src->view))) return std::nullopt;
    return src;
}

// The elements of a `U` or `S` array through their float conversion, each
// distinct run of bytes converted once (equal bytes make equal elements).
bool convert_distinct(PyObject* o, const StringArray& a, std::vector<double>& out) {
    out.resize(a.count);
    return for_each_element(
        a, [&](std::size_t i, std::size_t j) { out[i] = out[j]; },
        [&](std::size_t i) {
            Ref item(PySequence_GetItem(o, static_cast<Py_ssize_t>(i)));
            if (!item) return drop_error();
            out[i] = PyFloat_AsDouble(item.p);
            if (out[i] == -1.0 && PyErr_Occurred()) return drop_error();
            return true;
        });
}

// Element by element through the float conversion, on a snapshot of the
// sequence (a conversion may run Python code that changes the original).
bool convert_each(PyObject* o, std::vector<double>& out, bool none_is_missing = false) {
    if (std::optional<StringArray> a = string_array(o)) return convert_distinct(o, *a, out);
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
namespace {

// A 16-bit float (sign, five exponent bits, ten fraction bits) as the double
// of the same value: every one is exact there.
double half_as_double(std::uint16_t h) {
    const int exponent = (h >> 10) & 0x1f;
    const double fraction = static_cast<double>(h & 0x3ff);
    double v = 0.0;
    if (exponent == 0) v = std::ldexp(fraction, -24);
    else if (exponent == 31) v = (h & 0x3ff) != 0 ? std::numeric_limits<double>::quiet_NaN() : HUGE_VAL;
    else v = std::ldexp(fraction + 1024.0, exponent - 25);
    return (h & 0x8000) != 0 ? -v : v;
}

}  // namespace

double load_as_double(const char* p, ElemFormat f) {
    switch (f.kind) {
    case ElemKind::Signed: return static_cast<double>(load_signed(p, f.size));
    case ElemKind::Unsigned: return static_cast<double>(load_unsigned(p, f.size));
    case ElemKind::Float:
        if (f.size == 2) return half_as_double(load<std::uint16_t>(p));
        return f.size == 4 ? static_cast<double>(load<float>(p)) : load<double>(p);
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
    std::optional<NumSource> src = buffer_source(o);
    if (!src) return std::nullopt;
    const Py_buffer* view = src->view.get();
    format = elem_format(*view);
    if (view->ndim != 1 || view->shape == nullptr || format.kind == ElemKind::None) return std::nullopt;
    return src;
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

namespace {

// The texts of a `U` array, each distinct run of bytes decoded once; nothing
// when an element does not encode.
std::optional<TextList> decode_text_array(const StringArray& a) {
    TextList list;
    list.items.reserve(a.count);
    const bool read = for_each_element(
        a, [&](std::size_t, std::size_t j) { list.items.push_back(list.items[j]); },
        [&](std::size_t i) {
            std::string& text = list.decoded.emplace_back();
            if (!append_element_utf8(a, i, text)) return false;
            list.items.push_back(text);
            return true;
        });
    if (!read) return std::nullopt;
    return list;
}

// Numbers texts by distinct text, first appearance first, while they repeat
// enough to be worth it: past 256 distinct texts and a quarter of the items
// read it gives up, and such texts are read as plain texts. A run of one text
// is numbered without hashing.
class Numbering {
public:
    // The number of a text met before, or nothing.
    std::optional<std::uint32_t> known(std::string_view text) {
        if (any_ && text == last_) return last_number_;
        const std::optional<std::size_t> n = distinct_.find(text);
        if (!n) return std::nullopt;
        return remember(distinct_[*n], *n);
    }
    // Numbers a new text, which must outlive this numbering, once `read` items
    // were read; nothing when there are too many distinct texts.
    std::optional<std::uint32_t> add(std::string_view text, std::size_t read) {
        const std::size_t n = distinct_.add(text);
        if (distinct_.size() > 256 + read / 4) return std::nullopt;
        return remember(text, n);
    }
    void names(std::vector<std::string>& out) const {
        out.assign(distinct_.names().begin(), distinct_.names().end());
    }

private:
    // `text` is the numbering's own view of it.
    std::uint32_t remember(std::string_view text, std::size_t n) {
        any_ = true;
        last_ = text;
        last_number_ = static_cast<std::uint32_t>(n);
        return last_number_;
    }

    common::DistinctTexts distinct_;
    std::string_view last_;
    std::uint32_t last_number_ = 0;
    bool any_ = false;
};

bool numbered_list(PyObject* o, std::vector<std::string>& names, std::vector<std::uint32_t>& numbers) {
    const auto n = static_cast<std::size_t>(PySequence_Fast_GET_SIZE(o));
    PyObject** items = PySequence_Fast_ITEMS(o);
    numbers.clear();
    numbers.reserve(n);
    Numbering numbering;
    // Nothing below runs Python code: the list and its texts stay as they are.
    const bool read = for_each_object(
        items, n, [&](std::size_t, std::size_t j) { numbers.push_back(numbers[j]); },
        [&](std::size_t i) {
            std::string_view text;
            if (!PyUnicode_Check(items[i]) || !utf8_of(items[i], text)) return false;
            std::optional<std::uint32_t> number = numbering.known(text);
            if (!number) number = numbering.add(text, i);
            if (!number) return false;
            numbers.push_back(*number);
            return true;
        });
    if (!read) return false;
    numbering.names(names);
    return true;
}

// Numbers the elements `begin` to `end` of a `U` array: `numbers[k]` for
// element begin + k, among `names`, the distinct texts of these elements in
// order of first appearance. False when an element does not encode or the
// texts barely repeat.
bool number_elements(const StringArray& a, std::size_t begin, std::size_t end, std::vector<std::string>& names,
                     std::uint32_t* numbers) {
    Numbering numbering;
    std::deque<std::string> texts;  // each distinct text once
    std::string text;
    const bool read = for_each_element(
        a, begin, end, [&](std::size_t i, std::size_t j) { numbers[i - begin] = numbers[j - begin]; },
        [&](std::size_t i) {
            text.clear();
            if (!append_element_utf8(a, i, text)) return false;
            std::optional<std::uint32_t> number = numbering.known(text);
            if (!number) number = numbering.add(texts.emplace_back(std::move(text)), i - begin);
            if (!number) return false;
            numbers[i - begin] = *number;
            return true;
        });
    if (!read) return false;
    numbering.names(names);
    return true;
}

// Long arrays are numbered in pieces on the worker pool (reading the array is
// most of the work), each piece among its own distinct texts; the pieces'
// texts are then numbered in piece order, which keeps the order of first
// appearance, and each piece's numbers are turned into those.
constexpr std::size_t NUMBERING_PIECE = std::size_t{1} << 17;

bool numbered_array(const StringArray& a, std::vector<std::string>& names, std::vector<std::uint32_t>& numbers) {
    numbers.resize(a.count);
    const std::size_t pieces = core::worker_pool::chunk_count(a.count, NUMBERING_PIECE);
    if (pieces <= 1) return number_elements(a, 0, a.count, names, numbers.data());
    std::vector<std::vector<std::string>> piece_names(pieces);
    std::vector<std::uint8_t> read(pieces, 0);
    core::worker_pool::for_each_chunk(a.count, NUMBERING_PIECE, [&](std::size_t p, std::size_t b, std::size_t e) {
        read[p] = number_elements(a, b, e, piece_names[p], numbers.data() + b) ? 1 : 0;
    });
    if (std::find(read.begin(), read.end(), 0) != read.end()) return false;
    common::DistinctTexts all;
    std::vector<std::vector<std::uint32_t>> number_of(pieces);
    for (std::size_t p = 0; p < pieces; ++p)
        for (const std::string& name : piece_names[p]) number_of[p].push_back(static_cast<std::uint32_t>(all.add(name)));
    if (all.size() > 256 + a.count / 4) return false;
    core::worker_pool::for_each_chunk(a.count, NUMBERING_PIECE, [&](std::size_t p, std::size_t b, std::size_t e) {
        for (std::size_t i = b; i < e; ++i) numbers[i] = number_of[p][numbers[i]];
    });
    names.assign(all.names().begin(), all.names().end());
    return true;
}

}  // namespace

std::optional<TextList> read_text_list(PyObject* object) {
    if (object == nullptr || !is_sequence(object)) return std::nullopt;
    if (std::optional<StringArray> a = string_array(object)) {
        // The elements of an `S` array are no texts; an element of a `U`
        // array that does not encode is met again below, where it fails.
        if (!a->is_text()) return a->count == 0 ? std::optional<TextList>(TextList{}) : std::nullopt;
        if (std::optional<TextList> list = decode_text_array(*a)) return list;
    }
    TextList list;
    list.holder.reset(PySequence_Tuple(object));
    if (!list.holder) {
        drop_error();
        return std::nullopt;
    }
    const auto n = static_cast<std::size_t>(PyTuple_GET_SIZE(list.holder.get()));
    PyObject* const* items = PySequence_Fast_ITEMS(list.holder.get());
    list.items.reserve(n);
    const bool read = for_each_object(
        items, n, [&](std::size_t, std::size_t j) { list.items.push_back(list.items[j]); },
        [&](std::size_t i) {
            std::string_view text;
            if (!is_text(items[i]) || !utf8_of(items[i], text)) return false;
            list.items.push_back(text);
            return true;
        });
    if (!read) return std::nullopt;
    return list;
}

bool read_numbered_texts(PyObject* object, std::vector<std::string>& names, std::vector<std::uint32_t>& numbers) {
    if (object == nullptr) return false;
    if (PyList_CheckExact(object) || PyTuple_CheckExact(object)) {
        if (static_cast<std::size_t>(PySequence_Fast_GET_SIZE(object)) > std::numeric_limits<std::uint32_t>::max())
            return false;
        return numbered_list(object, names, numbers);
    }
    std::optional<StringArray> a = string_array(object);
    if (!a || !a->is_text() || a->count > std::numeric_limits<std::uint32_t>::max()) return false;
    return numbered_array(*a, names, numbers);
}

bool read_text_array(PyObject* object, std::vector<std::string>& out) {
    std::optional<StringArray> a = object != nullptr ? string_array(object) : std::nullopt;
    if (!a || !a->is_text()) return false;
    out.clear();
    out.reserve(a->count);
    return for_each_element(
        *a, [&](std::size_t, std::size_t j) { out.push_back(out[j]); },
        [&](std::size_t i) { return append_element_utf8(*a, i, out.emplace_back()); });
}

}  // namespace tarn::py
