// The Python side of the chart methods: one entry point per Python name, made
// from the method table, that binds and converts the arguments, runs the
// method's page function on a copy of the page and wraps the result in a new
// `Chart`. The source chart is never changed.
#include "_py/chart.h"

#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "_py/args.h"
#include "_py/chart_blocks.h"
#include "_py/errors.h"
#include "_py/read_values.h"
#include "_py/ref.h"
#include "kit/css_colour.h"
#include "services/plot/apply/compare_page.h"
#include "services/plot/methods/table.h"

namespace tarn::py {

namespace {

using methods::Arg;
using methods::Method;
using methods::Type;
using methods::Width;

// The type name of a value, as `type(v).__name__` gives it.
std::string type_name(PyObject* v) {
    PyObject* name = PyType_GetName(Py_TYPE(v));
    if (name == nullptr) {
        PyErr_Clear();
        return "object";
    }
    const char* text = PyUnicode_AsUTF8(name);
    std::string out = text != nullptr ? text : "object";
    if (text == nullptr) PyErr_Clear();
    Py_DECREF(name);
    return out;
}

bool type_error(const std::string& message) {
    PyErr_SetString(PyExc_TypeError, message.c_str());
    return false;
}

bool out_of_range() {
    PyErr_SetString(PyExc_OverflowError, "out of range integral type conversion attempted");
    return false;
}

bool to_float(PyObject* v, double& out) {
    out = PyFloat_AsDouble(v);
    return !(out == -1.0 && PyErr_Occurred());
}

bool to_int(PyObject* v, Width w, Arg& out) {
    PyObject* index = PyNumber_Index(v);
    if (index == nullptr) return false;
    bool ok = true;
    if (w == Width::U64) {
        const unsigned long long u = PyLong_AsUnsignedLongLong(index);
        ok = !(u == static_cast<unsigned long long>(-1) && PyErr_Occurred());
        if (ok) out = static_cast<std::uint64_t>(u);
    } else {
        int overflow = 0;
        const long long i = PyLong_AsLongLongAndOverflow(index, &overflow);
        if (i == -1 && PyErr_Occurred()) {
            ok = false;
        } else if (w == Width::I64) {
            if (overflow != 0) {
                // The interpreter's own message for a value beyond 64 bits.
                PyLong_AsLongLong(index);
                ok = false;
            } else {
                out = static_cast<std::int64_t>(i);
            }
        } else if (w == Width::I32) {
            ok = overflow == 0 && i >= std::numeric_limits<std::int32_t>::min() &&
                 i <= std::numeric_limits<std::int32_t>::max();
            if (ok) out = static_cast<std::int64_t>(i);
            else out_of_range();
        } else {  // U32
            ok = overflow == 0 && i >= 0 && i <= static_cast<long long>(std::numeric_limits<std::uint32_t>::max());
            if (ok) out = static_cast<std::uint64_t>(i);
            else out_of_range();
        }
    }
    Py_DECREF(index);
    return ok;
}

bool to_text(PyObject* v, std::string& out) {
    if (!PyUnicode_Check(v)) return type_error("'" + type_name(v) + "' object cannot be converted to 'PyString'");
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(v, &size);
    if (data == nullptr) return false;
    out.assign(data, static_cast<std::size_t>(size));
    return true;
}

template <class Item, class Convert>
bool to_list(PyObject* v, std::vector<Item>& out, Convert convert) {
    if (PyUnicode_Check(v)) return type_error("Can't extract `str` to `Vec`");
    if (!PySequence_Check(v)) return type_error("'" + type_name(v) + "' object cannot be converted to 'Sequence'");
    const Py_ssize_t n = PySequence_Size(v);
    if (n < 0) return false;
    out.reserve(static_cast<std::size_t>(n));
    for (Py_ssize_t k = 0; k < n; ++k) {
        PyObject* item = PySequence_GetItem(v, k);
        if (item == nullptr) return false;
        Item value{};
        const bool ok = convert(item, value);
        Py_DECREF(item);
        if (!ok) return false;
        out.push_back(std::move(value));
    }
    return true;
}

// One given argument by its parameter's kind; the conversion's own error on
// failure.
bool convert(PyObject* v, Type t, Width w, Arg& out) {
    switch (t) {
    case Type::Float: {
        double d = 0;
        if (!to_float(v, d)) return false;
        out = d;
        return true;
    }
    case Type::Int: return to_int(v, w, out);
    case Type::Str: {
        std::string s;
        if (!to_text(v, s)) return false;
        out = std::move(s);
        return true;
    }
    case Type::Bool:
        if (PyBool_Check(v)) {
            out = v == Py_True;
            return true;
        }
        if (is_numpy_bool(v)) {
            const int truth = PyObject_IsTrue(v);
            if (truth < 0) return false;
            out = truth == 1;
            return true;
        }
        return type_error("'" + type_name(v) + "' object cannot be converted to 'PyBool'");
    case Type::IntList: {
        std::vector<std::uint64_t> items;
        if (!to_list(v, items, [w](PyObject* item, std::uint64_t& u) {
                Arg a;
                if (!to_int(item, w, a)) return false;
                if (const auto* p = std::get_if<std::uint64_t>(&a)) u = *p;
                else u = static_cast<std::uint64_t>(std::get<std::int64_t>(a));
                return true;
            }))
            return false;
        out = std::move(items);
        return true;
    }
    case Type::StrList: {
        std::vector<std::string> items;
        // A NumPy text array is read from its buffer; one with an element
        // that does not encode is read below, where that element raises.
        if (read_text_array(v, items)) {
            out = std::move(items);
            return true;
        }
        items.clear();
        if (!to_list(v, items, [](PyObject* item, std::string& s) { return to_text(item, s); })) return false;
        out = std::move(items);
        return true;
    }
    case Type::FloatList: {
        std::vector<double> items;
        // A NumPy array or memory view of numbers is read from its buffer in
        // one go, with the values its elements' float conversion gives.
        if (buffer_is_sequence(v) && read_float_list(v, items)) {
            out = std::move(items);
            return true;
        }
        if (!to_list(v, items, [](PyObject* item, double& d) { return to_float(item, d); })) return false;
        out = std::move(items);
        return true;
    }
    case Type::Chart:
        if (!is_chart(v)) return type_error("'" + type_name(v) + "' object cannot be converted to 'Chart'");
        out = std::string(chart_page(v));
        return true;
    case Type::FloatLists: {
        std::vector<std::vector<double>> items;
        if (!to_list(v, items, [](PyObject* item, std::vector<double>& row) {
                return to_list(item, row, [](PyObject* x, double& d) { return to_float(x, d); });
            }))
            return false;
        out = std::move(items);
        return true;
    }
    }
    return false;
}

// Raises the ValueError of a colour text that names no colour, the text
// shown as Python writes it.
void colour_error(std::string_view param, std::string_view text) {
    Ref value(PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "surrogateescape"));
    if (!value) return;
    const std::string name(param);
    PyErr_Format(PyExc_ValueError, "argument '%s': %R is no colour (%s)", name.c_str(), value.p, kit::COLOUR_FORMS);
}

// The binder's parameter list of each row, made once.
const std::vector<std::vector<Param>>& param_lists() {
    static const std::vector<std::vector<Param>>* lists = [] {
        auto* out = new std::vector<std::vector<Param>>();
        for (const Method& m : methods::table()) {
            std::vector<Param> params;
            // Parameter names are text literals of the table, so `data()`
            // ends with a NUL.
            for (std::size_t i = 0; i < m.call.size(); ++i)
                params.push_back(Param{m.doc.params[i].name.data(), m.call[i].py_default == nullptr});
            out->push_back(std::move(params));
        }
        return out;
    }();
    return *lists;
}

PyObject* run(std::size_t n, PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) noexcept {
    return guarded([&]() -> PyObject* {
        const methods::PyName& py_name = methods::py_names()[n];
        const Method& m = methods::table()[py_name.row];
        const std::vector<Param>& params = param_lists()[py_name.row];
        const ParamList list{params};
        BoundArgs bound;
        if (!m.call.empty())
            if (!bind("Chart.", py_name.name, list, args, nargs, kwnames, bound)) return nullptr;
        std::vector<Arg> values(m.call.size());
        for (std::size_t i = 0; i < m.call.size(); ++i) {
            const std::string_view ty = m.doc.params[i].ty;
            if (!bound.given(i)) {
                values[i] = methods::python_default(m, i);
                continue;
            }
            if (methods::is_optional(ty) && bound[i] == Py_None) continue;
            if (!convert(bound[i], *methods::type_of(ty), m.call[i].width, values[i])) {
                name_argument_error(m.doc.params[i].name, true);
                return nullptr;
            }
        }
        // A colour the browser could not read would be drawn black or not at
        // all: the call is refused, and nothing is drawn.
        if (const std::optional<methods::UnreadColour> bad = methods::unread_colour(m, values)) {
            colour_error(m.doc.params[bad->param].name, bad->text);
            return nullptr;
        }
        // The page is copied only now: a conversion may have run Python code.
        // Room is left behind it for what the method inserts, so the insertion
        // moves only the text after its anchor instead of the whole page.
        const std::string_view current = chart_page(self);
        std::string page;
        page.reserve(current.size() + current.size() / 16 + 64 * 1024);
        page.assign(current);
        std::string doc(chart_doc(self));
        std::string edited = m.fn(std::move(page), methods::Args(values));
        return chart_into_py(std::move(edited), std::move(doc));
    });
}

template <std::size_t N>
PyObject* fast_entry(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return run(N, self, args, nargs, kwnames);
}

template <std::size_t N>
PyObject* noargs_entry(PyObject* self, PyObject*) {
    return run(N, self, nullptr, 0, nullptr);
}

template <std::size_t N>
PyMethodDef def_of(const std::vector<std::string>& docs) {
    const methods::PyName& py_name = methods::py_names()[N];
    const Method& m = methods::table()[py_name.row];
    PyMethodDef def{};
    def.ml_name = py_name.name;
    def.ml_doc = docs[N].c_str();
    if (m.call.empty()) {
        def.ml_meth = &noargs_entry<N>;
        def.ml_flags = METH_NOARGS;
    } else {
        def.ml_meth = reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&fast_entry<N>));
        def.ml_flags = METH_FASTCALL | METH_KEYWORDS;
    }
    return def;
}

template <std::size_t... N>
void append_defs(std::vector<PyMethodDef>& out, const std::vector<std::string>& docs, std::index_sequence<N...>) {
    (out.push_back(def_of<N>(docs)), ...);
}

// `compare` ranks this chart and `others` in one new page. It takes a
// sequence of charts, which no row of the table can describe, so it is bound
// here by hand with the conversions and error texts of the table's methods.
// Python only: no request key, no documentation record.
constexpr Param COMPARE_PARAMS[] = {{"others", true}, {"metric"}, {"arrows"}, {"scale"}, {"scale_to"}};
constexpr ParamList COMPARE_LIST{COMPARE_PARAMS};
constexpr Type COMPARE_TYPES[] = {Type::Str, Type::Bool, Type::Bool, Type::Int};

PyObject* compare(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) noexcept {
    return guarded([&]() -> PyObject* {
        BoundArgs bound;
        if (!bind("Chart.", "compare", COMPARE_LIST, args, nargs, kwnames, bound)) return nullptr;
        std::vector<std::string> pages(1);
        std::vector<std::string> others;
        if (!to_list(bound[0], others, [](PyObject* item, std::string& page) {
                Arg a;
                if (!convert(item, Type::Chart, Width::None, a)) return false;
                page = std::move(std::get<std::string>(a));
                return true;
            })) {
            name_argument_error("others", true);
            return nullptr;
        }
        Arg values[std::size(COMPARE_TYPES)];
        for (std::size_t i = 0; i < std::size(COMPARE_TYPES); ++i) {
            if (!bound.present(i + 1)) continue;
            const Width w = COMPARE_TYPES[i] == Type::Int ? Width::U64 : Width::None;
            if (!convert(bound[i + 1], COMPARE_TYPES[i], w, values[i])) {
                name_argument_error(COMPARE_PARAMS[i + 1].name, true);
                return nullptr;
            }
        }
        const methods::Args given(values);
        apply::CompareOptions options;
        options.metric = given.opt_s(0);
        options.arrows = given.b(1);
        options.scale = given.b(2);
        if (given.has(3)) options.scale_to = given.u(3);
        // This chart's page is read only now: a conversion may have run Python code.
        pages[0] = std::string(chart_page(self));
        for (std::string& p : others) pages.push_back(std::move(p));
        std::string page = apply::build_compare_page(pages, options);
        return chart_into_py(std::move(page), std::string(chart_doc(self)));
    });
}

}  // namespace

void chart_method_table(std::vector<PyMethodDef>& out) {
    // The documentation texts live as long as the process.
    static const std::vector<std::string>* docs = [] {
        auto* texts = new std::vector<std::string>();
        for (const methods::PyName& py_name : methods::py_names())
            texts->push_back(methods::text_signature(methods::table()[py_name.row], py_name.name));
        return texts;
    }();
    append_defs(out, *docs, std::make_index_sequence<methods::PY_NAME_COUNT>{});
    out.push_back(PyMethodDef{"compare", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&compare)),
                              METH_FASTCALL | METH_KEYWORDS,
                              "compare($self, others, metric=None, arrows=None, scale=None, scale_to=None)\n--\n\n"});
}

}  // namespace tarn::py
