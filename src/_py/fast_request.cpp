#include "_py/fast_request.h"

#include <bitset>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "_py/args_to_json.h"
#include "_py/kwargs.h"
#include "_py/read_values.h"
#include "bindings/request_json.h"
#include "services/plot/chart_input/request_fields.h"

namespace tarn::py {

namespace {

namespace rj = request_json;
using chart_input::FieldRule;
using chart_input::NumberList;

// A number as the request text carries it and the reader reads it: a value
// that JSON cannot write (NaN, the infinities) stands for a missing one, 0.
double as_read(double v) { return std::isfinite(v) ? v : 0.0; }

// ---- lists of numbers ---------------------------------------------------------

struct BufferRelease {
    void operator()(Py_buffer* view) const noexcept {
        PyBuffer_Release(view);
        delete view;
    }
};
using Buffer = std::unique_ptr<Py_buffer, BufferRelease>;

Buffer buffer_of(PyObject* o) {
    if (!PyObject_CheckBuffer(o)) return nullptr;
    Buffer view(new Py_buffer{});
    if (PyObject_GetBuffer(o, view.get(), PyBUF_RECORDS_RO) < 0) {
        view.release();  // nothing to release: the request failed
        drop_error();
        return nullptr;
    }
    return view;
}

// One element of a numeric buffer as the request text writes it and the
// reader reads it back.
double element_as_read(const char* p, ElemFormat f) {
    switch (f.kind) {
    case ElemKind::Signed: return static_cast<double>(load_signed(p, f.size));
    case ElemKind::Unsigned: return static_cast<double>(load_unsigned(p, f.size));
    case ElemKind::Float: return as_read(load_as_double(p, f));
    default: return 0.0;
    }
}

// A one-dimensional numeric array or memory view. A NumPy array of one element
// is written as that element, not as a list: not read here.
bool numbers_of_buffer(PyObject* o, std::vector<double>& out) {
    if (!buffer_is_sequence(o)) return false;
    ElemFormat f;
    std::optional<NumSource> src = numeric_buffer(o, f);
    if (!src || f.kind == ElemKind::Bool || f.kind == ElemKind::None) return false;
    const Py_buffer& view = *src->view;
    const Py_ssize_t n = view.shape[0];
    if (n == 1 && !PyMemoryView_Check(o)) return false;
    const Py_ssize_t stride = view.strides != nullptr ? view.strides[0] : view.itemsize;
    const char* p = static_cast<const char*>(view.buf);
    out.resize(static_cast<std::size_t>(n));
    for (Py_ssize_t i = 0; i < n; ++i, p += stride) out[static_cast<std::size_t>(i)] = element_as_read(p, f);
    return true;
}

// A list or tuple of floats, integers within 64 bits and None.
bool numbers_of_sequence(PyObject* o, std::vector<double>& out) {
    if (!PyList_CheckExact(o) && !PyTuple_CheckExact(o)) return false;
    const Py_ssize_t n = PySequence_Fast_GET_SIZE(o);
    PyObject** items = PySequence_Fast_ITEMS(o);
    out.resize(static_cast<std::size_t>(n));
    // Nothing below runs Python code: the list cannot change meanwhile.
    for (Py_ssize_t i = 0; i < n; ++i) {
        PyObject* item = items[i];
        double& v = out[static_cast<std::size_t>(i)];
        if (PyFloat_CheckExact(item)) {
            v = as_read(PyFloat_AS_DOUBLE(item));
        } else if (PyLong_CheckExact(item)) {
            int overflow = 0;
            const long long x = PyLong_AsLongLongAndOverflow(item, &overflow);
            if (overflow != 0 || (x == -1 && PyErr_Occurred())) return drop_error();
            v = static_cast<double>(x);
        } else if (item == Py_None) {
            v = 0.0;
        } else {
            return false;
        }
    }
    return true;
}

bool numbers_of(PyObject* o, std::vector<double>& out) {
    return numbers_of_buffer(o, out) || numbers_of_sequence(o, out);
}

// ---- lists of integers ----------------------------------------------------------

// A one-dimensional NumPy array or memory view of integers within 64 bits
// signed (as for numbers, a NumPy array of one element is not read here).
bool integers_of_buffer(PyObject* o, std::vector<std::int64_t>& out) {
    if (!buffer_is_sequence(o)) return false;
    ElemFormat f;
    std::optional<NumSource> src = numeric_buffer(o, f);
    if (!src || (f.kind != ElemKind::Signed && f.kind != ElemKind::Unsigned)) return false;
    const Py_buffer& view = *src->view;
    const Py_ssize_t n = view.shape[0];
    if (n == 1 && !PyMemoryView_Check(o)) return false;
    const Py_ssize_t stride = view.strides != nullptr ? view.strides[0] : view.itemsize;
    const char* p = static_cast<const char*>(view.buf);
    out.resize(static_cast<std::size_t>(n));
    for (Py_ssize_t i = 0; i < n; ++i, p += stride) {
        if (f.kind == ElemKind::Signed) {
            out[static_cast<std::size_t>(i)] = load_signed(p, f.size);
            continue;
        }
        const std::uint64_t u = load_unsigned(p, f.size);
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        out[static_cast<std::size_t>(i)] = static_cast<std::int64_t>(u);
    }
    return true;
}

// A list or tuple of integers within 64 bits and None (a missing value, 0).
bool integers_of_sequence(PyObject* o, std::vector<std::int64_t>& out) {
    if (!PyList_CheckExact(o) && !PyTuple_CheckExact(o)) return false;
    const Py_ssize_t n = PySequence_Fast_GET_SIZE(o);
    PyObject** items = PySequence_Fast_ITEMS(o);
    out.resize(static_cast<std::size_t>(n));
    for (Py_ssize_t i = 0; i < n; ++i) {
        PyObject* item = items[i];
        if (item == Py_None) {
            out[static_cast<std::size_t>(i)] = 0;
            continue;
        }
        if (!PyLong_CheckExact(item)) return false;
        int overflow = 0;
        const long long x = PyLong_AsLongLongAndOverflow(item, &overflow);
        if (overflow != 0 || (x == -1 && PyErr_Occurred())) return drop_error();
        out[static_cast<std::size_t>(i)] = x;
    }
    return true;
}

// A two-dimensional numeric NumPy array, written row by row (a row of one
// element is written as that element, and an array of one element as a
// number: neither is read here).
bool rows_of_buffer(PyObject* o, std::vector<NumberList>& out) {
    if (std::strcmp(Py_TYPE(o)->tp_name, "numpy.ndarray") != 0) return false;
    Buffer view = buffer_of(o);
    if (!view || view->ndim != 2 || view->shape == nullptr || view->strides == nullptr) return false;
    const ElemFormat f = element_format(*view);
    if (f.kind == ElemKind::Bool || f.kind == ElemKind::None) return false;
    const Py_ssize_t rows = view->shape[0], cols = view->shape[1];
    if (cols == 1 || rows * cols == 1) return false;
    out.resize(static_cast<std::size_t>(rows));
    const char* row = static_cast<const char*>(view->buf);
    for (Py_ssize_t r = 0; r < rows; ++r, row += view->strides[0]) {
        NumberList& values = out[static_cast<std::size_t>(r)];
        values.resize(static_cast<std::size_t>(cols));
        const char* p = row;
        for (Py_ssize_t c = 0; c < cols; ++c, p += view->strides[1])
            values[static_cast<std::size_t>(c)] = element_as_read(p, f);
    }
    return true;
}

bool rows_of(PyObject* o, std::vector<NumberList>& out) {
    if (!PyList_CheckExact(o) && !PyTuple_CheckExact(o)) return rows_of_buffer(o, out);
    const Py_ssize_t n = PySequence_Fast_GET_SIZE(o);
    PyObject** items = PySequence_Fast_ITEMS(o);
    out.resize(static_cast<std::size_t>(n));
    for (Py_ssize_t i = 0; i < n; ++i)
        if (!numbers_of(items[i], out[static_cast<std::size_t>(i)])) return false;
    return true;
}

// A list or tuple of texts.
bool texts_of(PyObject* o, std::vector<std::string>& out) {
    if (!PyList_CheckExact(o) && !PyTuple_CheckExact(o)) return false;
    const Py_ssize_t n = PySequence_Fast_GET_SIZE(o);
    PyObject** items = PySequence_Fast_ITEMS(o);
    out.reserve(static_cast<std::size_t>(n));
    for (Py_ssize_t i = 0; i < n; ++i) {
        std::string_view text;
        if (!PyUnicode_Check(items[i]) || !utf8_of(items[i], text)) return false;
        out.emplace_back(text);
    }
    return true;
}

// ---- the request ----------------------------------------------------------------

// The fields given so far, to find one given twice (a key and its second
// name): the request text would refuse that.
struct Seen {
    std::bitset<chart_input::DATA_FIELD_COUNT> data;
    std::bitset<chart_input::OPTION_FIELD_COUNT> options;

    // False when the field was given before.
    bool take(const FieldRule& rule) {
        auto take_slot = [&](auto& bits) {
            if (bits[rule.slot]) return false;
            bits[rule.slot] = true;
            return true;
        };
        return rule.group == chart_input::FieldGroup::Data ? take_slot(data) : take_slot(options);
    }
};

// The JSON text of a keyword's value as the request text writes it.
std::string value_json(PyObject* value) {
    std::string out;
    py_any_to_json(out, value, 1);
    return out;
}

// Reads a value text into its field as the request text would; false on any
// fault of the value.
bool read_into(const FieldRule& rule, chart_input::ChartRequest& into, std::string_view json) {
    json::Reader r(json);
    std::string fault;
    return rule.read(into, r, fault) && fault.empty();
}

// Fills the field of `rule` from `value` directly when it is a list field and
// the value reads as such; false otherwise (nothing set).
bool fill_list(const FieldRule& rule, chart_input::ChartRequest& into, PyObject* value) {
    if (rule.numbers != nullptr) {
        std::vector<double> numbers;
        if (!numbers_of(value, numbers)) return false;
        *rule.numbers(into) = std::move(numbers);
        return true;
    }
    if (rule.number_rows != nullptr) {
        std::vector<NumberList> rows;
        if (!rows_of(value, rows)) return false;
        *rule.number_rows(into) = std::move(rows);
        return true;
    }
    if (rule.texts != nullptr) {
        std::vector<std::string> texts;
        if (!texts_of(value, texts)) return false;
        *rule.texts(into) = std::move(texts);
        return true;
    }
    if (rule.integers != nullptr) {
        // An integer outside the field's range is a fault of the request:
        // left to the request text.
        std::vector<std::int64_t> integers;
        if (!integers_of_buffer(value, integers) && !integers_of_sequence(value, integers)) return false;
        return rule.integers(into, integers);
    }
    return false;
}

// The "values" and "labels" member texts, as the request writer writes them
// (without their keys).
std::string member_text(std::string written, std::string_view key_part) {
    written.erase(0, key_part.size());
    return written;
}

}  // namespace

std::optional<chart_input::Request> fast_request(std::string_view title, PyObject* labels, PyObject* values,
                                                 std::optional<std::string_view> theme, PyObject* kwargs) {
    chart_input::ChartRequest records;
    records.title = std::string(title);
    // The members are added once the records are complete (below), in the
    // order of the request text.
    struct Member {
        std::string key;
        std::string text;                         // written now, or
        std::function<void(std::string&)> write;  // written when read
    };
    std::vector<Member> members;
    {
        std::string text;
        rj::put_request_text(text, title);
        members.push_back({"title", std::move(text), {}});
    }

    // "values": any sequence of numbers, written in the shortest form with
    // NaN and the infinities as 0.
    if (values != nullptr) {
        std::vector<double> numbers;
        if (read_float_list(values, numbers, true)) {
            for (double& v : numbers) v = as_read(v);
            records.args.values = std::move(numbers);
            members.push_back({"values", {}, [values](std::string& out) {
                                   std::vector<double> again;
                                   if (!read_float_list(values, again, true)) return;
                                   std::string text;
                                   rj::put_values(text, again);
                                   out = member_text(std::move(text), ",\"values\":");
                               }});
        }
    }

    // "labels": a list or tuple of texts read here; any other labels go
    // through their text.
    if (labels != nullptr) {
        std::vector<std::string> texts;
        if (texts_of(labels, texts)) {
            records.args.labels = std::move(texts);
            members.push_back({"labels", {}, [labels](std::string& out) {
                                   std::vector<std::string_view> views;
                                   const Py_ssize_t n = PySequence_Fast_GET_SIZE(labels);
                                   for (Py_ssize_t i = 0; i < n; ++i) {
                                       std::string_view text;
                                       if (utf8_of(PySequence_Fast_GET_ITEM(labels, i), text)) views.push_back(text);
                                   }
                                   std::string written;
                                   rj::put_text_labels(written, views);
                                   out = member_text(std::move(written), ",\"labels\":");
                               }});
        } else {
            std::string written;
            if (std::optional<TextList> list = read_text_list(labels)) {
                rj::put_text_labels(written, list->items);
            } else {
                std::vector<double> numbers;
                if (read_float_list(labels, numbers)) rj::put_number_labels(written, numbers);
            }
            if (!written.empty()) {
                std::string text = member_text(std::move(written), ",\"labels\":");
                const FieldRule* rule = chart_input::find_field_rule("labels");
                if (rule == nullptr || !read_into(*rule, records, text)) return std::nullopt;
                members.push_back({"labels", std::move(text), {}});
            }
        }
    }

    if (theme) {
        std::string text;
        rj::put_request_text(text, *theme);
        const FieldRule* rule = chart_input::find_field_rule("theme");
        if (rule == nullptr || !read_into(*rule, records, text)) return std::nullopt;
        members.push_back({"theme", std::move(text), {}});
    }

    Seen seen;
    const bool read = for_each_keyword(kwargs, [&](std::string_view name, PyObject* value) {
        const FieldRule* rule = chart_input::find_field_rule(name);
        if (rule != nullptr && !seen.take(*rule)) return false;
        if (rule != nullptr && value != Py_None && fill_list(*rule, records, value)) {
            members.push_back({std::string(name), {}, [value](std::string& out) { out = value_json(value); }});
            return true;
        }
        std::string text = value_json(value);
        if (rule != nullptr && !read_into(*rule, records, text)) return false;
        members.push_back({std::string(name), std::move(text), {}});
        return true;
    });
    if (!read) return std::nullopt;

    chart_input::Request request = chart_input::Request::of_records(std::move(records));
    for (Member& m : members) {
        if (m.write) request.add_list_member(std::move(m.key), std::move(m.write));
        else request.add_member(std::move(m.key), std::move(m.text));
    }
    return request;
}

}  // namespace tarn::py
