// The request JSON text of a call, written from its Python arguments.
#include "_py/args_to_json.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "_py/kwargs.h"
#include "_py/read_values.h"
#include "_py/ref.h"
#include "bindings/request_json.h"
#include "kit/json.h"

namespace tarn::py {

namespace {

// Deepest level a container of a keyword value may stand at: the request
// reader accepts that many levels of nesting below the request object.
constexpr int MAX_VALUE_LEVEL = json::MAX_DEPTH - 1;

namespace rj = request_json;

// The containers being written, outermost first. A list or dictionary met
// again inside itself is written as null there: a value holding itself twice
// would otherwise double the text at every level down to the depth limit.
// The same object met again beside itself (shared, not cyclic) is written in
// full each time.
using OpenContainers = std::vector<PyObject*>;

void write_value(std::string& out, PyObject* o, int level, OpenContainers& open);

bool is_open(const OpenContainers& open, PyObject* o) { return std::find(open.begin(), open.end(), o) != open.end(); }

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
            else rj::put_float(out, static_cast<double>(u));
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
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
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

}  // namespace

void write_json_str(std::string& out, std::string_view text) { rj::put_request_text(out, text); }

namespace {

void write_value(std::string& out, PyObject* o, int level, OpenContainers& open) {
    if (PyDict_Check(o)) {
        if (level > MAX_VALUE_LEVEL || is_open(open, o)) return rj::put_null(out);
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
    // A plain text has no number form: written at once, without the failed
    // conversions below (each of which formats an error message).
    if (PyUnicode_CheckExact(o)) {
        std::string_view text;
        if (utf8_of(o, text)) return rj::put_text(out, text);
        drop_error();
        return rj::put_null(out);
    }
    if (std::optional<std::int64_t> i = index_value(o)) return rj::put_int(out, *i);
    // Arrays whose float conversion is bound to fail are written from their
    // buffer, element by element as the rules below would write them.
    if (is_sequence(o) && level <= MAX_VALUE_LEVEL && write_buffer_array(out, o)) return;
    const double d = PyFloat_AsDouble(o);
    if (!(d == -1.0 && PyErr_Occurred())) return rj::put_float(out, d);
    drop_error();
    if (is_text(o)) {
        std::string_view text;
        if (utf8_of(o, text)) return rj::put_text(out, text);
    } else if (PySequence_Check(o)) {
        if (level <= MAX_VALUE_LEVEL && !is_open(open, o)) {
            open.push_back(o);
            const bool written = write_sequence(out, o, level, open);
            open.pop_back();
            if (written) return;
        }
    }
    rj::put_null(out);
}

// "labels" from a list or tuple of texts, their UTF-8 forms read in place and
// written at once: nothing runs between the two that could change the
// sequence. False (nothing written) for any other object, and for a list or
// tuple that holds anything but texts; those take the general readers.
bool put_labels_in_place(std::string& out, PyObject* labels) {
    if (!PyList_CheckExact(labels) && !PyTuple_CheckExact(labels)) return false;
    const Py_ssize_t n = PySequence_Fast_GET_SIZE(labels);
    PyObject** items = PySequence_Fast_ITEMS(labels);
    std::vector<std::string_view> texts(static_cast<std::size_t>(n));
    for (Py_ssize_t i = 0; i < n; ++i) {
        PyObject* item = items[i];
        std::string_view& text = texts[static_cast<std::size_t>(i)];
        if (!PyUnicode_Check(item)) return false;
        // A compact ASCII text holds its UTF-8 form itself.
        if (PyUnicode_IS_COMPACT_ASCII(item)) {
            text = std::string_view(static_cast<const char*>(PyUnicode_DATA(item)),
                                    static_cast<std::size_t>(PyUnicode_GET_LENGTH(item)));
        } else if (!utf8_of(item, text)) {
            return false;
        }
    }
    rj::put_text_labels(out, texts);
    return true;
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
    // A None among the values is a missing one, written (as NaN is) as 0.
    if (values != nullptr && read_float_list(values, numbers, true)) rj::put_values(out, numbers);

    if (labels != nullptr) {
        if (put_labels_in_place(out, labels)) {
        } else if (std::optional<TextList> texts = read_text_list(labels)) {
            rj::put_text_labels(out, texts->items);
        } else if (read_float_list(labels, numbers)) {
            rj::put_number_labels(out, numbers);
        }
    }

    if (theme) rj::put_theme(out, *theme);

    for_each_keyword(kwargs, [&](std::string_view name, PyObject* value) {
        rj::begin_keyword(out, name);
        py_any_to_json(out, value, 1);
    });
    rj::end_request(out);
    return out;
}

}  // namespace tarn::py
