// The class object of `TarnDFrame`, its instances, the conversions between
// Python values and frame columns, and the members that describe a frame.
#include "_py/dframe.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "_py/args.h"
#include "_py/errors.h"
#include "_py/read_values.h"
#include "_py/ref.h"
#include "_py/table.h"
#include "services/data/dframe/attrs.h"
#include "services/data/dframe/construct/builder.h"
#include "services/data/dframe/construct/columns.h"
#include "services/data/dframe/construct/construct.h"
#include "services/data/dframe/scale/bigdata.h"
#include "services/data/dframe/scale/chartbridge.h"
#include "services/data/dframe/table_bridge.h"
#include "services/data/dframe/tools.h"

namespace tarn::py {

namespace {

using dframe::Series;
using dframe::TarnDFrame;
using FramePtr = std::shared_ptr<const TarnDFrame>;

struct DFrameObject {
    PyObject_HEAD FramePtr* frame;  // owned; never null for a constructed object
};

PyTypeObject* g_dframe_type = nullptr;

const TarnDFrame& frame_of(PyObject* self) { return **reinterpret_cast<DFrameObject*>(self)->frame; }

PyObject* make_dframe(PyTypeObject* type, TarnDFrame frame) {
    auto ptr = std::make_unique<FramePtr>(std::make_shared<const TarnDFrame>(std::move(frame)));
    PyObject* obj = type->tp_alloc(type, 0);
    if (obj == nullptr) return nullptr;
    reinterpret_cast<DFrameObject*>(obj)->frame = ptr.release();
    return obj;
}

void dframe_dealloc(PyObject* self) {
    PyTypeObject* type = Py_TYPE(self);
    delete reinterpret_cast<DFrameObject*>(self)->frame;
    reinterpret_cast<DFrameObject*>(self)->frame = nullptr;
    auto free_fn = reinterpret_cast<freefunc>(PyType_GetSlot(type, Py_tp_free));
    free_fn(self);
    Py_DECREF(type);
}

// Runs a body that may throw the frame's own faults and turns them into the
// Python exceptions of the class.
template <class F>
PyObject* frame_call(F&& body) noexcept {
    try {
        return body();
    } catch (const dframe::NoColumn& e) {
        set_error(PyExc_KeyError, "no column '" + e.name + "'");
        return nullptr;
    } catch (const dframe::FrameValueError& e) {
        set_error(PyExc_ValueError, e.message);
        return nullptr;
    } catch (const dframe::CsvError& e) {
        set_error(PyExc_OSError, e.message);
        return nullptr;
    } catch (...) {
        set_error_from_current_exception();
        return nullptr;
    }
}

bool type_name_error(PyObject* obj, const char* format_before, const char* format_after) {
    PyObject* name = PyType_GetName(Py_TYPE(obj));
    if (name == nullptr) return false;
    PyErr_Format(PyExc_TypeError, "%s'%U' object cannot be converted to '%s'", format_before, name, format_after);
    Py_DECREF(name);
    return false;
}

// A str as UTF-8 text; false with the error set (a lone surrogate).
bool utf8_of(PyObject* s, std::string& out) {
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(s, &size);
    if (data == nullptr) return false;
    out.assign(data, static_cast<std::size_t>(size));
    return true;
}

// A NumPy array or memory view of numbers, read through its buffer into the
// column the object rule gives its elements: all booleans (and at least one)
// a Bool column, any other numbers floats. False for anything else.
bool column_from_buffer(PyObject* value, Series& out) {
    if (!buffer_is_sequence(value)) return false;
    ElemFormat format;
    const std::optional<NumSource> src = numeric_buffer(value, format);
    if (!src) return false;
    const Py_buffer& view = *src->view;
    const auto n = static_cast<std::size_t>(view.shape[0]);
    const Py_ssize_t stride = view.strides != nullptr ? view.strides[0] : view.itemsize;
    const char* p = static_cast<const char*>(view.buf);
    if (format.kind == ElemKind::Bool && n > 0) {
        std::vector<std::uint8_t> flags(n);
        for (std::size_t i = 0; i < n; ++i, p += stride) flags[i] = *p != 0 ? 1 : 0;
        out = Series::boolean(std::move(flags));
        return true;
    }
    std::vector<double> nums(n);
    for (std::size_t i = 0; i < n; ++i, p += stride) nums[i] = load_as_double(p, format);
    out = Series::f64(std::move(nums));
    return true;
}

// `TarnDFrame::dict_to_frame`: one column per entry, in the dict's order, read
// from a snapshot of its items (a dict changed while its values convert
// cannot move the reading out of step).
bool dict_to_frame(PyObject* dict, TarnDFrame& out) {
    Ref items(PyDict_Items(dict));
    if (!items) return false;
    std::vector<std::pair<std::string, Series>> columns;
    const Py_ssize_t n = PyList_GET_SIZE(items.p);
    columns.reserve(static_cast<std::size_t>(n));
    for (Py_ssize_t i = 0; i < n; ++i) {
        PyObject* pair = PyList_GET_ITEM(items.p, i);
        PyObject* key = PyTuple_GET_ITEM(pair, 0);
        PyObject* value = PyTuple_GET_ITEM(pair, 1);
        if (!PyUnicode_Check(key)) return type_name_error(key, "", "PyString");
        std::string name;
        if (!utf8_of(key, name)) return false;
        if (PyUnicode_Check(value)) {
            PyErr_SetString(PyExc_TypeError, "Can't extract `str` to `Vec`");
            return false;
        }
        if (!PySequence_Check(value)) return type_name_error(value, "", "Sequence");
        Series from_buffer;
        if (column_from_buffer(value, from_buffer)) {
            columns.emplace_back(std::move(name), std::move(from_buffer));
            continue;
        }
        Ref seq(PySequence_Fast(value, "expected a sequence"));
        if (!seq) return false;
        // Own a reference to every item: converting one may run Python code.
        const Py_ssize_t len = PySequence_Fast_GET_SIZE(seq.p);
        std::vector<PyObject*> held(static_cast<std::size_t>(len));
        for (Py_ssize_t k = 0; k < len; ++k) {
            held[static_cast<std::size_t>(k)] = PySequence_Fast_GET_ITEM(seq.p, k);
            Py_INCREF(held[static_cast<std::size_t>(k)]);
        }
        Series column;
        try {
            column = column_from_pyobjects(held.data(), len);
        } catch (...) {
            for (PyObject* o : held) Py_DECREF(o);
            throw;
        }
        for (PyObject* o : held) Py_DECREF(o);
        columns.emplace_back(std::move(name), std::move(column));
    }
    out = TarnDFrame::from_columns(std::move(columns));
    return true;
}

PyObject* dframe_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) noexcept {
    return frame_call([&]() -> PyObject* {
        static const char* keywords[] = {"columns", nullptr};
        PyObject* columns = nullptr;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:TarnDFrame", const_cast<char**>(keywords), &columns)) {
            return nullptr;
        }
        if (!PyDict_Check(columns)) {
            type_name_error(columns, "argument 'columns': ", "PyDict");
            return nullptr;
        }
        TarnDFrame frame;
        if (!dict_to_frame(columns, frame)) return nullptr;
        return make_dframe(type, std::move(frame));
    });
}

Py_ssize_t dframe_len(PyObject* self) { return static_cast<Py_ssize_t>(frame_of(self).n_rows()); }

PyObject* names_list(const std::vector<std::string>& names) {
    return to_str_list(names, [](const std::string& s) -> std::string_view { return s; });
}

PyObject* expected_key() {
    PyErr_SetString(PyExc_TypeError, "expected str or list[str]");
    return nullptr;
}

PyObject* dframe_getitem(PyObject* self, PyObject* key) {
    return frame_call([&]() -> PyObject* {
        const TarnDFrame& f = frame_of(self);
        if (PyUnicode_Check(key)) {
            std::string name;
            if (!utf8_of(key, name)) return nullptr;
            return series_into_py(f.get(name));
        }
        if (!PyList_Check(key) && !PyTuple_Check(key)) return expected_key();
        Ref seq(PySequence_Fast(key, "expected str or list[str]"));
        if (!seq) return nullptr;
        std::vector<std::string> names;
        for (Py_ssize_t i = 0; i < PySequence_Fast_GET_SIZE(seq.p); ++i) {
            PyObject* item = PySequence_Fast_GET_ITEM(seq.p, i);
            if (!PyUnicode_Check(item)) return expected_key();
            std::string name;
            if (!utf8_of(item, name)) return nullptr;
            names.push_back(std::move(name));
        }
        return dframe_into_py(f.select(names));
    });
}

PyObject* dframe_columns(PyObject* self, PyObject*) {
    return frame_call([&]() -> PyObject* { return names_list(frame_of(self).order()); });
}

PyObject* get_shape(PyObject* self, void*) {
    const TarnDFrame& f = frame_of(self);
    return Py_BuildValue("(KK)", static_cast<unsigned long long>(f.n_rows()),
                         static_cast<unsigned long long>(f.order().size()));
}

PyObject* get_size(PyObject* self, void*) {
    const TarnDFrame& f = frame_of(self);
    unsigned long long size = 0;
    if (__builtin_mul_overflow(static_cast<unsigned long long>(f.n_rows()),
                               static_cast<unsigned long long>(f.order().size()), &size)) {
        PyErr_SetString(PyExc_OverflowError, "frame size exceeds 2**64");
        return nullptr;
    }
    return PyLong_FromUnsignedLongLong(size);
}

PyObject* get_ndim(PyObject*, void*) { return PyLong_FromLong(2); }

PyObject* get_empty(PyObject* self, void*) {
    const TarnDFrame& f = frame_of(self);
    return PyBool_FromLong(f.n_rows() == 0 || f.order().empty());
}

constexpr Param PATH_PARAMS[] = {{"path", true}};
constexpr ParamList PATH_LIST{PATH_PARAMS};

PyObject* dframe_from_csv(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "from_csv", PATH_LIST, args, nargs, kwnames, a)) return nullptr;
        std::string_view path;
        if (!arg_str(a, 0, path)) return nullptr;
        if (path.find('\0') != std::string_view::npos) {
            set_error(PyExc_OSError, "file name contained an unexpected NUL byte");
            return nullptr;
        }
        return dframe_into_py(dframe::from_csv(std::string(path)));
    });
}

// The items of a sequence argument as a new list; false with the TypeError
// naming the argument (a text is refused as a list).
bool arg_sequence(PyObject* value, const char* name, Ref& out) {
    if (PyUnicode_Check(value)) {
        PyErr_Format(PyExc_TypeError, "argument '%s': Can't extract `str` to `Vec`", name);
        return false;
    }
    if (!PySequence_Check(value) || PyDict_Check(value)) {
        std::string before = std::string("argument '") + name + "': ";
        return type_name_error(value, before.c_str(), "Sequence");
    }
    out.p = PySequence_List(value);
    return out.p != nullptr;
}

constexpr Param RECORDS_PARAMS[] = {{"records", true}};
constexpr ParamList RECORDS_LIST{RECORDS_PARAMS};

PyObject* dframe_from_records(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "from_records", RECORDS_LIST, args, nargs, kwnames, a)) return nullptr;
        Ref records(nullptr);
        if (!arg_sequence(a[0], "records", records)) return nullptr;
        const Py_ssize_t n = PyList_GET_SIZE(records.p);
        for (Py_ssize_t r = 0; r < n; ++r) {
            PyObject* rec = PyList_GET_ITEM(records.p, r);
            if (!PyDict_Check(rec)) {
                type_name_error(rec, "argument 'records': ", "PyDict");
                return nullptr;
            }
        }
        // Names in order of first appearance, with one key object per name.
        std::vector<std::string> names;
        for (Py_ssize_t r = 0; r < n; ++r) {
            Ref items(PyDict_Keys(PyList_GET_ITEM(records.p, r)));
            if (!items) return nullptr;
            for (Py_ssize_t k = 0; k < PyList_GET_SIZE(items.p); ++k) {
                PyObject* key = PyList_GET_ITEM(items.p, k);
                if (!PyUnicode_Check(key)) {
                    type_name_error(key, "", "PyString");
                    return nullptr;
                }
                std::string name;
                if (!utf8_of(key, name)) return nullptr;
                bool seen = false;
                for (const std::string& have : names) seen = seen || have == name;
                if (!seen) names.push_back(std::move(name));
            }
        }
        Ref empty(PyUnicode_FromString(""));
        if (!empty) return nullptr;
        std::vector<std::pair<std::string, Series>> columns;
        for (const std::string& name : names) {
            Ref key(to_str(name));
            if (!key) return nullptr;
            std::vector<PyObject*> held(static_cast<std::size_t>(n));
            for (Py_ssize_t r = 0; r < n; ++r) {
                PyObject* v = PyDict_GetItemWithError(PyList_GET_ITEM(records.p, r), key.p);
                if (v == nullptr && PyErr_Occurred()) {
                    for (Py_ssize_t q = 0; q < r; ++q) Py_DECREF(held[static_cast<std::size_t>(q)]);
                    return nullptr;
                }
                if (v == nullptr) v = empty.p;
                Py_INCREF(v);
                held[static_cast<std::size_t>(r)] = v;
            }
            Series column;
            try {
                column = column_from_pyobjects(held.data(), n);
            } catch (...) {
                for (PyObject* o : held) Py_DECREF(o);
                throw;
            }
            for (PyObject* o : held) Py_DECREF(o);
            columns.emplace_back(name, std::move(column));
        }
        return dframe_into_py(TarnDFrame::from_columns(std::move(columns), static_cast<std::uint64_t>(n)));
    });
}

constexpr Param DF_PARAMS[] = {{"df", true}};
constexpr ParamList DF_LIST{DF_PARAMS};

PyObject* dframe_from_pandas(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "from_pandas", DF_LIST, args, nargs, kwnames, a)) return nullptr;
        Ref dict(PyObject_CallMethod(a[0], "to_dict", "s", "list"));
        if (!dict) return nullptr;
        if (!PyDict_Check(dict.p)) {
            type_name_error(dict.p, "", "PyDict");
            return nullptr;
        }
        TarnDFrame frame;
        if (!dict_to_frame(dict.p, frame)) return nullptr;
        return dframe_into_py(std::move(frame));
    });
}

PyObject* dframe_to_pandas(PyObject* self, PyObject*) {
    return frame_call([&]() -> PyObject* {
        const TarnDFrame& f = frame_of(self);
        Ref dict(PyDict_New());
        if (!dict) return nullptr;
        for (const std::string& name : f.order()) {
            Ref key(to_str(name));
            if (!key) return nullptr;
            Ref list(series_into_py(f.get(name)));
            if (!list || PyDict_SetItem(dict.p, key.p, list.p) < 0) return nullptr;
        }
        Ref pandas(PyImport_ImportModule("pandas"));
        if (!pandas) return nullptr;
        Ref ctor(PyObject_GetAttrString(pandas.p, "DataFrame"));
        if (!ctor) return nullptr;
        return PyObject_CallOneArg(ctor.p, dict.p);
    });
}

// One cell as a new Python object.
PyObject* cell_into_py(const Series& s, std::size_t row) {
    switch (s.kind()) {
    case dframe::Kind::F64: return PyFloat_FromDouble(s.f64s()[row]);
    case dframe::Kind::Bool: return PyBool_FromLong(s.bools()[row]);
    case dframe::Kind::Str: return to_str(s.strs()[row]);
    }
    return nullptr;
}

// `TarnDFrame_::to_records`: one new dict per row, keys in column order.
PyObject* frame_to_records(const TarnDFrame& f) {
    Ref keys(names_list(f.order()));
    if (!keys) return nullptr;
    std::vector<const Series*> columns;
    for (const std::string& name : f.order()) columns.push_back(&f.get(name));
    const std::uint64_t n = f.n_rows();
    Ref list(PyList_New(static_cast<Py_ssize_t>(n)));
    if (!list) return nullptr;
    for (std::uint64_t r = 0; r < n; ++r) {
        PyObject* row = PyDict_New();
        if (row == nullptr) return nullptr;
        PyList_SET_ITEM(list.p, static_cast<Py_ssize_t>(r), row);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (r >= columns[c]->size()) throw std::out_of_range("row position past the end of a column");
            Ref cell(cell_into_py(*columns[c], static_cast<std::size_t>(r)));
            if (!cell || PyDict_SetItem(row, PyList_GET_ITEM(keys.p, static_cast<Py_ssize_t>(c)), cell.p) < 0)
                return nullptr;
        }
    }
    PyObject* out = list.p;
    list.p = nullptr;
    return out;
}

PyObject* dframe_to_table(PyObject* self, PyObject*) {
    return frame_call([&]() -> PyObject* { return table_into_py(dframe::to_table(frame_of(self))); });
}

PyObject* dframe_to_dicts(PyObject* self, PyObject*) {
    return frame_call([&]() -> PyObject* { return frame_to_records(frame_of(self)); });
}

PyObject* dframe_repr(PyObject* self) {
    return frame_call([&]() -> PyObject* { return to_str(dframe::frame_repr(frame_of(self))); });
}

PyObject* dframe_info(PyObject* self, PyObject*) {
    return frame_call([&]() -> PyObject* { return to_str(dframe::frame_info(frame_of(self))); });
}

PyObject* dframe_to_html(PyObject* self, PyObject*) {
    return frame_call([&]() -> PyObject* { return to_str(dframe::frame_html(frame_of(self))); });
}

PyObject* dframe_to_markdown(PyObject* self, PyObject*) {
    return frame_call([&]() -> PyObject* { return to_str(dframe::frame_markdown(frame_of(self))); });
}

PyObject* dframe_glimpse(PyObject* self, PyObject*) {
    return frame_call([&]() -> PyObject* {
        Ref text(to_str(dframe::frame_glimpse(frame_of(self))));
        if (!text) return nullptr;
        Ref builtins(PyImport_ImportModule("builtins"));
        if (!builtins) return nullptr;
        Ref print(PyObject_GetAttrString(builtins.p, "print"));
        if (!print) return nullptr;
        Ref result(PyObject_CallOneArg(print.p, text.p));
        if (!result) return nullptr;
        Py_RETURN_NONE;
    });
}

// An integer argument (bools pass, as for any int), signed or unsigned 64-bit.
bool arg_i64(PyObject* value, const char* name, std::int64_t& out) {
    Ref index(PyNumber_Index(value));
    if (!index) return name_argument_error(name);
    const long long v = PyLong_AsLongLong(index.p);
    if (v == -1 && PyErr_Occurred()) return name_argument_error(name);
    out = v;
    return true;
}

bool arg_u64(PyObject* value, const char* name, std::uint64_t& out) {
    Ref index(PyNumber_Index(value));
    if (!index) return name_argument_error(name);
    const unsigned long long v = PyLong_AsUnsignedLongLong(index.p);
    if (v == static_cast<unsigned long long>(-1) && PyErr_Occurred()) return name_argument_error(name);
    out = v;
    return true;
}

PyObject* row_error(std::int64_t given, std::uint64_t rows) {
    PyErr_Format(PyExc_IndexError, "row index %lld out of range for a frame with %llu rows",
                 static_cast<long long>(given), static_cast<unsigned long long>(rows));
    return nullptr;
}

// The position of a Python-style index, or false when it is out of range.
bool resolve(std::int64_t i, std::uint64_t rows, std::uint64_t& out) {
    if (i < 0) {
        const std::uint64_t back = static_cast<std::uint64_t>(-(i + 1)) + 1;
        if (back > rows) return false;
        out = rows - back;
        return true;
    }
    if (static_cast<std::uint64_t>(i) >= rows) return false;
    out = static_cast<std::uint64_t>(i);
    return true;
}

constexpr Param N_PARAMS[] = {{"n", true}};
constexpr ParamList N_LIST{N_PARAMS};
constexpr Param INDICES_PARAMS[] = {{"indices", true}};
constexpr ParamList INDICES_LIST{INDICES_PARAMS};
constexpr Param IDX_PARAMS[] = {{"idx", true}};
constexpr ParamList IDX_LIST{IDX_PARAMS};

PyObject* head_or_tail(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames, bool head) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", head ? "head" : "tail", N_LIST, args, nargs, kwnames, a)) return nullptr;
        std::uint64_t n = 0;
        if (!arg_u64(a[0], "n", n)) return nullptr;
        const TarnDFrame& f = frame_of(self);
        const std::uint64_t k = std::min(n, f.n_rows());
        const std::uint64_t start = head ? 0 : f.n_rows() - k;
        std::vector<std::uint64_t> positions(static_cast<std::size_t>(k));
        for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = start + i;
        return dframe_into_py(f.row_take(positions));
    });
}

PyObject* dframe_head(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return head_or_tail(self, args, nargs, kwnames, true);
}

PyObject* dframe_tail(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return head_or_tail(self, args, nargs, kwnames, false);
}

PyObject* dframe_take(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "take", INDICES_LIST, args, nargs, kwnames, a)) return nullptr;
        Ref items(nullptr);
        if (!arg_sequence(a[0], "indices", items)) return nullptr;
        const Py_ssize_t n = PyList_GET_SIZE(items.p);
        std::vector<std::int64_t> given(static_cast<std::size_t>(n));
        for (Py_ssize_t i = 0; i < n; ++i) {
            PyObject* item = PyList_GET_ITEM(items.p, i);
            if (!PyLong_Check(item)) {
                type_name_error(item, "argument 'indices': ", "PyInt");
                return nullptr;
            }
            if (PyLong_CheckExact(item)) {  // the common case, read at once
                int overflow = 0;
                const long long v = PyLong_AsLongLongAndOverflow(item, &overflow);
                if (overflow == 0) {
                    given[static_cast<std::size_t>(i)] = v;
                    continue;
                }
            }
            if (!arg_i64(item, "indices", given[static_cast<std::size_t>(i)])) return nullptr;
        }
        const TarnDFrame& f = frame_of(self);
        std::vector<std::uint64_t> positions(given.size());
        for (std::size_t i = 0; i < given.size(); ++i) {
            if (!resolve(given[i], f.n_rows(), positions[i])) return row_error(given[i], f.n_rows());
        }
        return dframe_into_py(f.row_take(positions));
    });
}

PyObject* dframe_iloc(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "iloc", IDX_LIST, args, nargs, kwnames, a)) return nullptr;
        std::int64_t idx = 0;
        if (!arg_i64(a[0], "idx", idx)) return nullptr;
        const TarnDFrame& f = frame_of(self);
        std::uint64_t p = 0;
        if (!resolve(idx, f.n_rows(), p)) return row_error(idx, f.n_rows());
        Ref row(PyDict_New());
        if (!row) return nullptr;
        for (const std::string& name : f.order()) {
            const Series& s = f.get(name);
            if (p >= s.size()) throw std::out_of_range("row position past the end of a column");
            Ref key(to_str(name));
            Ref cell(cell_into_py(s, static_cast<std::size_t>(p)));
            if (!key || !cell || PyDict_SetItem(row.p, key.p, cell.p) < 0) return nullptr;
        }
        PyObject* out = row.p;
        row.p = nullptr;
        return out;
    });
}

// `values` of assign and insert: any object, read as a list inside the body
// (its errors carry no argument name).
bool values_list(PyObject* value, Ref& out) {
    if (PyUnicode_Check(value)) {
        PyErr_SetString(PyExc_TypeError, "Can't extract `str` to `Vec`");
        return false;
    }
    if (!PySequence_Check(value) || PyDict_Check(value)) return type_name_error(value, "", "Sequence");
    out.p = PySequence_List(value);
    return out.p != nullptr;
}

Series column_of_list(PyObject* list) {
    const Py_ssize_t n = PyList_GET_SIZE(list);
    return column_from_pyobjects(n == 0 ? nullptr : &PyList_GET_ITEM(list, 0), n);
}

constexpr Param NAME_PARAMS[] = {{"name", true}};
constexpr ParamList NAME_LIST{NAME_PARAMS};

enum class Reader { Own, F64, Str };

template <Reader R>
PyObject* dframe_column_reader(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        const char* method = R == Reader::Own ? "column" : R == Reader::F64 ? "column_f64" : "column_str";
        if (!bind("TarnDFrame.", method, NAME_LIST, args, nargs, kwnames, a)) return nullptr;
        std::string_view name;
        if (!arg_str(a, 0, name)) return nullptr;
        const Series& s = frame_of(self).get(std::string(name));
        if constexpr (R == Reader::Own) {
            return series_into_py(s);
        } else if constexpr (R == Reader::F64) {
            return to_float_list(s.to_f64_vec());
        } else {
            return to_str_list(s.to_str_vec(), [](const std::string& t) -> std::string_view { return t; });
        }
    });
}

constexpr Param NAMES_PARAMS[] = {{"names", true}};
constexpr ParamList NAMES_LIST{NAMES_PARAMS};

PyObject* dframe_select(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "select", NAMES_LIST, args, nargs, kwnames, a)) return nullptr;
        Ref items(nullptr);
        if (!arg_sequence(a[0], "names", items)) return nullptr;
        std::vector<std::string> names;
        for (Py_ssize_t i = 0; i < PyList_GET_SIZE(items.p); ++i) {
            PyObject* item = PyList_GET_ITEM(items.p, i);
            if (!PyUnicode_Check(item)) {
                type_name_error(item, "argument 'names': ", "PyString");
                return nullptr;
            }
            names.emplace_back();
            if (!utf8_of(item, names.back())) return nullptr;
        }
        return dframe_into_py(frame_of(self).select(names));
    });
}

constexpr Param PATTERN_PARAMS[] = {{"pattern", true}};
constexpr ParamList PATTERN_LIST{PATTERN_PARAMS};

template <bool LIKE>
PyObject* dframe_filter_columns(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", LIKE ? "columns_like" : "filter_columns", PATTERN_LIST, args, nargs, kwnames, a)) {
            return nullptr;
        }
        std::string_view pattern;
        if (!arg_str(a, 0, pattern)) return nullptr;
        return dframe_into_py(dframe::filter_columns(frame_of(self), std::string(pattern)));
    });
}

constexpr Param DTYPE_PARAMS[] = {{"dtype", true}};
constexpr ParamList DTYPE_LIST{DTYPE_PARAMS};

PyObject* dframe_select_dtypes(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "select_dtypes", DTYPE_LIST, args, nargs, kwnames, a)) return nullptr;
        std::string_view dtype;
        if (!arg_str(a, 0, dtype)) return nullptr;
        return dframe_into_py(dframe::select_dtypes(frame_of(self), dtype));
    });
}

constexpr Param MAPPING_PARAMS[] = {{"mapping", true}};
constexpr ParamList MAPPING_LIST{MAPPING_PARAMS};

PyObject* dframe_rename(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "rename", MAPPING_LIST, args, nargs, kwnames, a)) return nullptr;
        if (!PyDict_Check(a[0])) {
            type_name_error(a[0], "argument 'mapping': ", "PyDict");
            return nullptr;
        }
        Ref items(PyDict_Items(a[0]));
        if (!items) return nullptr;
        std::vector<std::pair<std::string, std::string>> mapping;
        for (Py_ssize_t i = 0; i < PyList_GET_SIZE(items.p); ++i) {
            PyObject* pair = PyList_GET_ITEM(items.p, i);
            PyObject* key = PyTuple_GET_ITEM(pair, 0);
            PyObject* value = PyTuple_GET_ITEM(pair, 1);
            for (PyObject* text : {key, value}) {
                if (!PyUnicode_Check(text)) {
                    type_name_error(text, "argument 'mapping': ", "PyString");
                    return nullptr;
                }
            }
            mapping.emplace_back();
            if (!utf8_of(key, mapping.back().first) || !utf8_of(value, mapping.back().second)) return nullptr;
        }
        return dframe_into_py(dframe::rename(frame_of(self), mapping));
    });
}

constexpr Param ASSIGN_PARAMS[] = {{"name", true}, {"values", true}};
constexpr ParamList ASSIGN_LIST{ASSIGN_PARAMS};
constexpr Param INSERT_PARAMS[] = {{"loc", true}, {"name", true}, {"values", true}};
constexpr ParamList INSERT_LIST{INSERT_PARAMS};

PyObject* dframe_assign(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "assign", ASSIGN_LIST, args, nargs, kwnames, a)) return nullptr;
        std::string_view name;
        if (!arg_str(a, 0, name)) return nullptr;
        const std::string owned(name);
        Ref values(nullptr);
        if (!values_list(a[1], values)) return nullptr;
        Series column = column_of_list(values.p);
        return dframe_into_py(dframe::assign(frame_of(self), owned, std::move(column)));
    });
}

PyObject* dframe_insert(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "insert", INSERT_LIST, args, nargs, kwnames, a)) return nullptr;
        std::uint64_t loc = 0;
        if (!arg_u64(a[0], "loc", loc)) return nullptr;
        std::string_view name;
        if (!arg_str(a, 1, name)) return nullptr;
        const std::string owned(name);
        Ref values(nullptr);
        if (!values_list(a[2], values)) return nullptr;
        Series column = column_of_list(values.p);
        return dframe_into_py(dframe::insert(frame_of(self), loc, owned, std::move(column)));
    });
}

PyObject* dframe_copy(PyObject* self, PyObject*) {
    return frame_call([&]() -> PyObject* { return dframe_into_py(frame_of(self)); });
}

constexpr Param LABEL_PARAMS[] = {{"label_col", false}};
constexpr ParamList LABEL_LIST{LABEL_PARAMS};

template <bool SHORT>
PyObject* dframe_transpose(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", SHORT ? "T" : "transpose", LABEL_LIST, args, nargs, kwnames, a)) return nullptr;
        std::optional<std::string_view> label;
        if (!arg_opt_str(a, 0, label)) return nullptr;
        const std::string owned(label.value_or(""));
        return dframe_into_py(dframe::transpose(frame_of(self), label ? &owned : nullptr));
    });
}

// A new dict of name to value for every column, in column order (the order
// callers are told not to rely on).
template <class ValueOf>
PyObject* per_column_dict(const TarnDFrame& f, ValueOf value_of) {
    Ref dict(PyDict_New());
    if (!dict) return nullptr;
    for (const std::string& name : f.order()) {
        Ref key(to_str(name));
        Ref value(value_of(f.get(name)));
        if (!key || !value || PyDict_SetItem(dict.p, key.p, value.p) < 0) return nullptr;
    }
    PyObject* out = dict.p;
    dict.p = nullptr;
    return out;
}

PyObject* dframe_dtypes(PyObject* self, PyObject*) {
    return frame_call([&]() -> PyObject* {
        return per_column_dict(frame_of(self), [](const Series& s) { return to_str(s.dtype()); });
    });
}

PyObject* dframe_memory_usage(PyObject* self, PyObject*) {
    return frame_call([&]() -> PyObject* {
        return per_column_dict(frame_of(self), [](const Series& s) {
            return PyLong_FromUnsignedLongLong(static_cast<unsigned long long>(s.byte_size()));
        });
    });
}

bool arg_f64(PyObject* value, const char* name, double& out) {
    const double v = PyFloat_AsDouble(value);
    if (v == -1.0 && PyErr_Occurred()) return name_argument_error(name);
    out = v;
    return true;
}

bool arg_seed(PyObject* value, std::optional<std::uint64_t>& out) {
    out.reset();
    if (value == nullptr || value == Py_None) return true;
    std::uint64_t v = 0;
    if (!arg_u64(value, "seed", v)) return false;
    out = v;
    return true;
}

constexpr Param SAMPLE_PARAMS[] = {{"frac", true}, {"seed", false}};
constexpr ParamList SAMPLE_LIST{SAMPLE_PARAMS};

PyObject* dframe_sample_frac(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "sample_frac", SAMPLE_LIST, args, nargs, kwnames, a)) return nullptr;
        double frac = 0;
        std::optional<std::uint64_t> seed;
        if (!arg_f64(a[0], "frac", frac) || !arg_seed(a[1], seed)) return nullptr;
        return dframe_into_py(dframe::bigdata::sample_frac(frame_of(self), frac, seed));
    });
}

constexpr Param SIZE_PARAMS[] = {{"size", true}};
constexpr ParamList SIZE_LIST{SIZE_PARAMS};

PyObject* dframe_chunks(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "chunks", SIZE_LIST, args, nargs, kwnames, a)) return nullptr;
        std::uint64_t size = 0;
        if (!arg_u64(a[0], "size", size)) return nullptr;
        std::vector<TarnDFrame> parts = dframe::bigdata::chunks(frame_of(self), size);
        Ref list(PyList_New(static_cast<Py_ssize_t>(parts.size())));
        if (!list) return nullptr;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            PyObject* item = dframe_into_py(std::move(parts[i]));
            if (item == nullptr) return nullptr;
            PyList_SET_ITEM(list.p, static_cast<Py_ssize_t>(i), item);
        }
        PyObject* out = list.p;
        list.p = nullptr;
        return out;
    });
}

constexpr Param QUANTILE_PARAMS[] = {{"col", true}, {"q", true}, {"max_samples", false}, {"seed", false}};
constexpr ParamList QUANTILE_LIST{QUANTILE_PARAMS};

PyObject* dframe_approx_quantile(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "approx_quantile", QUANTILE_LIST, args, nargs, kwnames, a)) return nullptr;
        std::string_view col;
        double q = 0;
        std::uint64_t max_samples = 200000;
        std::optional<std::uint64_t> seed;
        if (!arg_str(a, 0, col) || !arg_f64(a[1], "q", q)) return nullptr;
        if (a.given(2) && !arg_u64(a[2], "max_samples", max_samples)) return nullptr;
        if (!arg_seed(a[3], seed)) return nullptr;
        const Series& s = frame_of(self).get(std::string(col));
        std::vector<double> scratch;
        return PyFloat_FromDouble(
            dframe::bigdata::approx_quantile(dframe::f64_cells(s, scratch), q, max_samples, seed));
    });
}

constexpr Param HIST_PARAMS[] = {{"col", true}, {"bins", false}};
constexpr ParamList HIST_LIST{HIST_PARAMS};

PyObject* dframe_histogram(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "histogram", HIST_LIST, args, nargs, kwnames, a)) return nullptr;
        std::string_view col;
        std::uint64_t bins = 10;
        if (!arg_str(a, 0, col)) return nullptr;
        if (a.given(1) && !arg_u64(a[1], "bins", bins)) return nullptr;
        const Series& s = frame_of(self).get(std::string(col));
        std::vector<double> scratch;
        return dframe_into_py(dframe::bigdata::histogram(dframe::f64_cells(s, scratch), bins));
    });
}

// `max_points` (default 2000) and `agg` (default "mean") at positions 2 and 3.
bool chart_budget(const BoundArgs& a, std::uint64_t& max_points, std::string_view& agg) {
    if (a.given(2) && !arg_u64(a[2], "max_points", max_points)) return false;
    return !a.given(3) || arg_str(a, 3, agg);
}

constexpr Param CHART_PARAMS[] = {{"x", true}, {"y", true}, {"max_points", false}, {"agg", false}};
constexpr ParamList CHART_LIST{CHART_PARAMS};

PyObject* dframe_to_chart_data(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "to_chart_data", CHART_LIST, args, nargs, kwnames, a)) return nullptr;
        std::string_view x;
        std::string_view y;
        std::uint64_t max_points = 2000;
        std::string_view agg = "mean";
        if (!arg_str(a, 0, x) || !arg_str(a, 1, y) || !chart_budget(a, max_points, agg)) return nullptr;
        const data_processor::Downsampled d =
            dframe::chartbridge::to_chart_data(frame_of(self), std::string(x), std::string(y), max_points, agg);
        Ref dict(PyDict_New());
        Ref xs(to_float_list(d.xs));
        if (!dict || !xs || PyDict_SetItemString(dict.p, "x", xs.p) < 0) return nullptr;
        Ref ys(to_float_list(d.ys));
        if (!ys || PyDict_SetItemString(dict.p, "y", ys.p) < 0) return nullptr;
        PyObject* out = dict.p;
        dict.p = nullptr;
        return out;
    });
}

constexpr Param CHART_MULTI_PARAMS[] = {{"x", true}, {"ys", true}, {"max_points", false}, {"agg", false}};
constexpr ParamList CHART_MULTI_LIST{CHART_MULTI_PARAMS};

bool arg_str_list(PyObject* value, const char* name, std::vector<std::string>& out);

PyObject* dframe_to_chart_data_multi(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "to_chart_data_multi", CHART_MULTI_LIST, args, nargs, kwnames, a)) return nullptr;
        std::string_view x;
        std::vector<std::string> ys;
        std::uint64_t max_points = 2000;
        std::string_view agg = "mean";
        if (!arg_str(a, 0, x) || !arg_str_list(a[1], "ys", ys) || !chart_budget(a, max_points, agg)) return nullptr;
        const dframe::chartbridge::ChartSeries d =
            dframe::chartbridge::to_chart_data_multi(frame_of(self), std::string(x), ys, max_points, agg);
        Ref dict(PyDict_New());
        Ref xs(to_float_list(d.xs));
        if (!dict || !xs || PyDict_SetItemString(dict.p, "x", xs.p) < 0) return nullptr;
        Ref series(PyDict_New());
        if (!series || PyDict_SetItemString(dict.p, "series", series.p) < 0) return nullptr;
        for (std::size_t i = 0; i < d.names.size(); ++i) {
            Ref key(to_str(d.names[i]));
            Ref values(to_float_list(d.series[i]));
            if (!key || !values || PyDict_SetItem(series.p, key.p, values.p) < 0) return nullptr;
        }
        PyObject* out = dict.p;
        dict.p = nullptr;
        return out;
    });
}

PyObject* dframe_nunique_all(PyObject* self, PyObject*) {
    return frame_call([&]() -> PyObject* {
        Ref dict(PyDict_New());
        if (!dict) return nullptr;
        for (const auto& [name, count] : dframe::bigdata::nunique_all(frame_of(self))) {
            Ref key(to_str(name));
            Ref value(PyLong_FromUnsignedLongLong(count));
            if (!key || !value || PyDict_SetItem(dict.p, key.p, value.p) < 0) return nullptr;
        }
        PyObject* out = dict.p;
        dict.p = nullptr;
        return out;
    });
}

PyObject* dframe_values(PyObject* self, PyObject*) {
    return frame_call([&]() -> PyObject* {
        const TarnDFrame& f = frame_of(self);
        std::vector<const Series*> cols;
        for (const std::string& name : f.order()) cols.push_back(&f.get(name));
        const std::uint64_t n = f.n_rows();
        Ref rows(PyList_New(static_cast<Py_ssize_t>(n)));
        if (!rows) return nullptr;
        for (std::uint64_t r = 0; r < n; ++r) {
            PyObject* row = PyList_New(static_cast<Py_ssize_t>(cols.size()));
            if (row == nullptr) return nullptr;
            PyList_SET_ITEM(rows.p, static_cast<Py_ssize_t>(r), row);
            for (std::size_t c = 0; c < cols.size(); ++c) {
                if (r >= cols[c]->size()) throw std::out_of_range("row position past the end of a column");
                PyObject* cell = cell_into_py(*cols[c], static_cast<std::size_t>(r));
                if (cell == nullptr) return nullptr;
                PyList_SET_ITEM(row, static_cast<Py_ssize_t>(c), cell);
            }
        }
        PyObject* out = rows.p;
        rows.p = nullptr;
        return out;
    });
}

constexpr Param DROP_PARAMS[] = {{"columns", true}};
constexpr ParamList DROP_LIST{DROP_PARAMS};

PyObject* dframe_drop(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "drop", DROP_LIST, args, nargs, kwnames, a)) return nullptr;
        Ref items(nullptr);
        if (!arg_sequence(a[0], "columns", items)) return nullptr;
        std::vector<std::string> names;
        for (Py_ssize_t i = 0; i < PyList_GET_SIZE(items.p); ++i) {
            PyObject* item = PyList_GET_ITEM(items.p, i);
            if (!PyUnicode_Check(item)) {
                type_name_error(item, "argument 'columns': ", "PyString");
                return nullptr;
            }
            names.emplace_back();
            if (!utf8_of(item, names.back())) return nullptr;
        }
        return dframe_into_py(dframe::drop(frame_of(self), names));
    });
}

constexpr Param CLIP_PARAMS[] = {{"col", true}, {"lo", true}, {"hi", true}};
constexpr ParamList CLIP_LIST{CLIP_PARAMS};

PyObject* dframe_clip(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "clip", CLIP_LIST, args, nargs, kwnames, a)) return nullptr;
        std::string_view col;
        double lo = 0, hi = 0;
        if (!arg_str(a, 0, col) || !arg_f64(a[1], "lo", lo) || !arg_f64(a[2], "hi", hi)) return nullptr;
        return dframe_into_py(dframe::clip(frame_of(self), std::string(col), lo, hi));
    });
}

constexpr Param PIPE_PARAMS[] = {{"func", true}};
constexpr ParamList PIPE_LIST{PIPE_PARAMS};

PyObject* dframe_pipe(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "pipe", PIPE_LIST, args, nargs, kwnames, a)) return nullptr;
        Ref func(a[0]);
        Py_INCREF(func.p);  // the call may drop every other reference to it
        Ref again(dframe_into_py(frame_of(self)));
        if (!again) return nullptr;
        return PyObject_CallOneArg(func.p, again.p);
    });
}

PyObject* bool_list(const std::vector<std::uint8_t>& flags) {
    Ref list(PyList_New(static_cast<Py_ssize_t>(flags.size())));
    if (!list) return nullptr;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        PyList_SET_ITEM(list.p, static_cast<Py_ssize_t>(i), PyBool_FromLong(flags[i]));
    }
    PyObject* out = list.p;
    list.p = nullptr;
    return out;
}

// A sequence of texts (a single text refused), naming `name` in its errors.
bool arg_str_list(PyObject* value, const char* name, std::vector<std::string>& out) {
    Ref items(nullptr);
    if (!arg_sequence(value, name, items)) return false;
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(items.p); ++i) {
        PyObject* item = PyList_GET_ITEM(items.p, i);
        if (!PyUnicode_Check(item)) {
            const std::string before = std::string("argument '") + name + "': ";
            return type_name_error(item, before.c_str(), "PyString");
        }
        out.emplace_back();
        if (!utf8_of(item, out.back())) return false;
    }
    return true;
}

constexpr Param COL_PARAMS[] = {{"col", true}};
constexpr ParamList COL_LIST{COL_PARAMS};

PyObject* dframe_kurtosis(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "kurtosis", COL_LIST, args, nargs, kwnames, a)) return nullptr;
        std::string_view col;
        if (!arg_str(a, 0, col)) return nullptr;
        return PyFloat_FromDouble(dframe::kurt(frame_of(self), std::string(col)));
    });
}

constexpr Param ISIN_PARAMS[] = {{"col", true}, {"values", true}};
constexpr ParamList ISIN_LIST{ISIN_PARAMS};

PyObject* dframe_is_in(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "is_in", ISIN_LIST, args, nargs, kwnames, a)) return nullptr;
        std::string_view col;
        if (!arg_str(a, 0, col)) return nullptr;
        const std::string owned(col);
        std::vector<std::string> values;
        if (!arg_str_list(a[1], "values", values)) return nullptr;
        return bool_list(dframe::isin(frame_of(self), owned, values));
    });
}

constexpr Param SUBSET_PARAMS[] = {{"subset", false}};
constexpr ParamList SUBSET_LIST{SUBSET_PARAMS};

PyObject* dframe_is_duplicated(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "is_duplicated", SUBSET_LIST, args, nargs, kwnames, a)) return nullptr;
        std::vector<std::string> subset;
        const bool given = a.present(0);
        if (given && !arg_str_list(a[0], "subset", subset)) return nullptr;
        return bool_list(dframe::duplicated(frame_of(self), given ? &subset : nullptr));
    });
}

// TarnDFrameGroupBy: key names and a shared reference to the frame; built
// only by `group_by`.
struct GroupByObject {
    PyObject_HEAD std::vector<std::string>* keys;  // owned
    FramePtr* frame;                               // owned
};

PyTypeObject* g_groupby_type = nullptr;

void groupby_dealloc(PyObject* self) {
    PyTypeObject* type = Py_TYPE(self);
    auto* g = reinterpret_cast<GroupByObject*>(self);
    delete g->keys;
    delete g->frame;
    g->keys = nullptr;
    g->frame = nullptr;
    auto free_fn = reinterpret_cast<freefunc>(PyType_GetSlot(type, Py_tp_free));
    free_fn(self);
    Py_DECREF(type);
}

PyTypeObject* groupby_type() {
    if (g_groupby_type != nullptr) return g_groupby_type;
    static PyType_Slot slots[] = {
        {Py_tp_dealloc, reinterpret_cast<void*>(&groupby_dealloc)},
        {0, nullptr},
    };
    static PyType_Spec spec{"tarnwick.TarnDFrameGroupBy", static_cast<int>(sizeof(GroupByObject)), 0,
                            Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE | Py_TPFLAGS_DISALLOW_INSTANTIATION, slots};
    g_groupby_type = reinterpret_cast<PyTypeObject*>(PyType_FromSpec(&spec));
    return g_groupby_type;
}

// `TarnDFrameGroupBy::into_py`.
PyObject* groupby_into_py(std::vector<std::string> keys, FramePtr frame) {
    PyTypeObject* type = groupby_type();
    if (type == nullptr) return nullptr;
    auto k = std::make_unique<std::vector<std::string>>(std::move(keys));
    auto f = std::make_unique<FramePtr>(std::move(frame));
    PyObject* obj = type->tp_alloc(type, 0);
    if (obj == nullptr) return nullptr;
    reinterpret_cast<GroupByObject*>(obj)->keys = k.release();
    reinterpret_cast<GroupByObject*>(obj)->frame = f.release();
    return obj;
}

constexpr Param KEYS_PARAMS[] = {{"keys", true}};
constexpr ParamList KEYS_LIST{KEYS_PARAMS};

PyObject* dframe_group_by(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "group_by", KEYS_LIST, args, nargs, kwnames, a)) return nullptr;
        std::vector<std::string> keys;
        if (PyUnicode_Check(a[0])) {
            keys.emplace_back();
            if (!utf8_of(a[0], keys.back())) return nullptr;
        } else if (!arg_str_list(a[0], "keys", keys)) {
            return nullptr;
        }
        return groupby_into_py(std::move(keys), *reinterpret_cast<DFrameObject*>(self)->frame);
    });
}

PyGetSetDef DFRAME_GETSET[] = {
    {"shape", &get_shape, nullptr, nullptr, nullptr}, {"size", &get_size, nullptr, nullptr, nullptr},
    {"ndim", &get_ndim, nullptr, nullptr, nullptr},   {"empty", &get_empty, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyMethodDef DFRAME_METHODS[] = {
    {"columns", reinterpret_cast<PyCFunction>(&dframe_columns), METH_NOARGS, "columns($self)\n--\n\n"},
    {"head", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_head)), METH_FASTCALL | METH_KEYWORDS,
     "head($self, n)\n--\n\n"},
    {"tail", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_tail)), METH_FASTCALL | METH_KEYWORDS,
     "tail($self, n)\n--\n\n"},
    {"take", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_take)), METH_FASTCALL | METH_KEYWORDS,
     "take($self, indices)\n--\n\n"},
    {"iloc", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_iloc)), METH_FASTCALL | METH_KEYWORDS,
     "iloc($self, idx)\n--\n\n"},
    {"row_at", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_iloc)), METH_FASTCALL | METH_KEYWORDS,
     "row_at($self, idx)\n--\n\n"},
    {"column", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_column_reader<Reader::Own>)),
     METH_FASTCALL | METH_KEYWORDS, "column($self, name)\n--\n\n"},
    {"column_f64", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_column_reader<Reader::F64>)),
     METH_FASTCALL | METH_KEYWORDS, "column_f64($self, name)\n--\n\n"},
    {"column_str", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_column_reader<Reader::Str>)),
     METH_FASTCALL | METH_KEYWORDS, "column_str($self, name)\n--\n\n"},
    {"select", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_select)),
     METH_FASTCALL | METH_KEYWORDS, "select($self, names)\n--\n\n"},
    {"filter_columns", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_filter_columns<false>)),
     METH_FASTCALL | METH_KEYWORDS, "filter_columns($self, pattern)\n--\n\n"},
    {"columns_like", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_filter_columns<true>)),
     METH_FASTCALL | METH_KEYWORDS, "columns_like($self, pattern)\n--\n\n"},
    {"select_dtypes", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_select_dtypes)),
     METH_FASTCALL | METH_KEYWORDS, "select_dtypes($self, dtype)\n--\n\n"},
    {"rename", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_rename)),
     METH_FASTCALL | METH_KEYWORDS, "rename($self, mapping)\n--\n\n"},
    {"assign", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_assign)),
     METH_FASTCALL | METH_KEYWORDS, "assign($self, name, values)\n--\n\n"},
    {"insert", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_insert)),
     METH_FASTCALL | METH_KEYWORDS, "insert($self, loc, name, values)\n--\n\n"},
    {"copy", reinterpret_cast<PyCFunction>(&dframe_copy), METH_NOARGS, "copy($self)\n--\n\n"},
    {"transpose", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_transpose<false>)),
     METH_FASTCALL | METH_KEYWORDS, "transpose($self, label_col=None)\n--\n\n"},
    {"T", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_transpose<true>)),
     METH_FASTCALL | METH_KEYWORDS, "T($self, label_col=None)\n--\n\n"},
    {"dtypes", reinterpret_cast<PyCFunction>(&dframe_dtypes), METH_NOARGS, "dtypes($self)\n--\n\n"},
    {"memory_usage", reinterpret_cast<PyCFunction>(&dframe_memory_usage), METH_NOARGS, "memory_usage($self)\n--\n\n"},
    {"estimated_size", reinterpret_cast<PyCFunction>(&dframe_memory_usage), METH_NOARGS,
     "estimated_size($self)\n--\n\n"},
    {"sample_frac", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_sample_frac)),
     METH_FASTCALL | METH_KEYWORDS, "sample_frac($self, frac, seed=None)\n--\n\n"},
    {"chunks", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_chunks)),
     METH_FASTCALL | METH_KEYWORDS, "chunks($self, size)\n--\n\n"},
    {"approx_quantile", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_approx_quantile)),
     METH_FASTCALL | METH_KEYWORDS, "approx_quantile($self, col, q, max_samples=200000, seed=None)\n--\n\n"},
    {"histogram", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_histogram)),
     METH_FASTCALL | METH_KEYWORDS, "histogram($self, col, bins=10)\n--\n\n"},
    {"nunique_all", reinterpret_cast<PyCFunction>(&dframe_nunique_all), METH_NOARGS, "nunique_all($self)\n--\n\n"},
    {"to_chart_data", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_to_chart_data)),
     METH_FASTCALL | METH_KEYWORDS, "to_chart_data($self, x, y, max_points=2000, agg=\"mean\")\n--\n\n"},
    {"to_chart_data_multi", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_to_chart_data_multi)),
     METH_FASTCALL | METH_KEYWORDS, "to_chart_data_multi($self, x, ys, max_points=2000, agg=\"mean\")\n--\n\n"},
    {"values", reinterpret_cast<PyCFunction>(&dframe_values), METH_NOARGS, "values($self)\n--\n\n"},
    {"drop", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_drop)), METH_FASTCALL | METH_KEYWORDS,
     "drop($self, columns)\n--\n\n"},
    {"clip", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_clip)), METH_FASTCALL | METH_KEYWORDS,
     "clip($self, col, lo, hi)\n--\n\n"},
    {"pipe", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_pipe)), METH_FASTCALL | METH_KEYWORDS,
     "pipe($self, func)\n--\n\n"},
    {"is_in", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_is_in)), METH_FASTCALL | METH_KEYWORDS,
     "is_in($self, col, values)\n--\n\n"},
    {"kurtosis", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_kurtosis)),
     METH_FASTCALL | METH_KEYWORDS, "kurtosis($self, col)\n--\n\n"},
    {"is_duplicated", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_is_duplicated)),
     METH_FASTCALL | METH_KEYWORDS, "is_duplicated($self, subset=None)\n--\n\n"},
    {"group_by", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_group_by)),
     METH_FASTCALL | METH_KEYWORDS, "group_by($self, keys)\n--\n\n"},
    {"info", reinterpret_cast<PyCFunction>(&dframe_info), METH_NOARGS, "info($self)\n--\n\n"},
    {"glimpse", reinterpret_cast<PyCFunction>(&dframe_glimpse), METH_NOARGS, "glimpse($self)\n--\n\n"},
    {"to_html", reinterpret_cast<PyCFunction>(&dframe_to_html), METH_NOARGS, "to_html($self)\n--\n\n"},
    {"to_markdown", reinterpret_cast<PyCFunction>(&dframe_to_markdown), METH_NOARGS, "to_markdown($self)\n--\n\n"},
    {"to_pandas", reinterpret_cast<PyCFunction>(&dframe_to_pandas), METH_NOARGS, "to_pandas($self)\n--\n\n"},
    {"to_dicts", reinterpret_cast<PyCFunction>(&dframe_to_dicts), METH_NOARGS, "to_dicts($self)\n--\n\n"},
    {"to_table", reinterpret_cast<PyCFunction>(&dframe_to_table), METH_NOARGS, "to_table($self)\n--\n\n"},
    {"from_csv", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_from_csv)),
     METH_FASTCALL | METH_KEYWORDS | METH_STATIC, "from_csv(path)\n--\n\n"},
    {"from_records", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_from_records)),
     METH_FASTCALL | METH_KEYWORDS | METH_STATIC, "from_records(records)\n--\n\n"},
    {"from_pandas", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_from_pandas)),
     METH_FASTCALL | METH_KEYWORDS | METH_STATIC, "from_pandas(df)\n--\n\n"},
    {nullptr, nullptr, 0, nullptr},
};

PyTypeObject* create_dframe_type() {
    static PyType_Slot slots[] = {
        {Py_tp_doc, const_cast<char*>("TarnDFrame(columns)\n--\n\n")},
        {Py_tp_dealloc, reinterpret_cast<void*>(&dframe_dealloc)},
        {Py_tp_new, reinterpret_cast<void*>(&dframe_new)},
        {Py_tp_repr, reinterpret_cast<void*>(&dframe_repr)},
        {Py_sq_length, reinterpret_cast<void*>(&dframe_len)},
        {Py_mp_length, reinterpret_cast<void*>(&dframe_len)},
        {Py_mp_subscript, reinterpret_cast<void*>(&dframe_getitem)},
        {Py_tp_getset, DFRAME_GETSET},
        {Py_tp_methods, DFRAME_METHODS},
        {0, nullptr},
    };
    static PyType_Spec spec{"tarnwick.TarnDFrame", static_cast<int>(sizeof(DFrameObject)), 0,
                            Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE, slots};
    return reinterpret_cast<PyTypeObject*>(PyType_FromSpec(&spec));
}

// DFrameBuilder: a builder and a flag that is set while `column` runs
// Python code (a value's conversion), so that a call re-entering the builder
// from that code finds it borrowed and leaves it unchanged.
struct BuilderObject {
    PyObject_HEAD dframe::DFrameBuilder* builder;  // owned
    bool busy;
};

PyTypeObject* g_builder_type = nullptr;

BuilderObject* as_builder(PyObject* self) { return reinterpret_cast<BuilderObject*>(self); }

PyObject* builder_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) noexcept {
    return guarded([&]() -> PyObject* {
        static const char* keywords[] = {nullptr};
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, ":DFrameBuilder", const_cast<char**>(keywords))) return nullptr;
        auto builder = std::make_unique<dframe::DFrameBuilder>();
        PyObject* obj = type->tp_alloc(type, 0);
        if (obj == nullptr) return nullptr;
        as_builder(obj)->builder = builder.release();
        as_builder(obj)->busy = false;
        return obj;
    });
}

void builder_dealloc(PyObject* self) {
    PyTypeObject* type = Py_TYPE(self);
    delete as_builder(self)->builder;
    as_builder(self)->builder = nullptr;
    auto free_fn = reinterpret_cast<freefunc>(PyType_GetSlot(type, Py_tp_free));
    free_fn(self);
    Py_DECREF(type);
}

constexpr Param COLUMN_PARAMS[] = {{"name", true}, {"values", true}};
constexpr ParamList COLUMN_LIST{COLUMN_PARAMS};

PyObject* builder_column(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BuilderObject* b = as_builder(self);
        if (b->busy) {
            PyErr_SetString(PyExc_RuntimeError, "Already borrowed");
            return nullptr;
        }
        BoundArgs a;
        if (!bind("DFrameBuilder.", "column", COLUMN_LIST, args, nargs, kwnames, a)) return nullptr;
        std::string_view name_view;
        if (!arg_str(a, 0, name_view)) return nullptr;
        std::string name(name_view);
        Ref values(nullptr);
        if (!arg_sequence(a[1], "values", values)) return nullptr;
        const Py_ssize_t n = PyList_GET_SIZE(values.p);
        b->busy = true;
        Series column;
        try {
            column = column_from_pyobjects(n == 0 ? nullptr : &PyList_GET_ITEM(values.p, 0), n);
        } catch (...) {
            b->busy = false;
            throw;
        }
        b->busy = false;
        b->builder->column(name, std::move(column));
        Py_INCREF(self);
        return self;
    });
}

PyObject* builder_build(PyObject* self, PyObject*) {
    return frame_call([&]() -> PyObject* {
        BuilderObject* b = as_builder(self);
        if (b->busy) {
            PyErr_SetString(PyExc_RuntimeError, "Already mutably borrowed");
            return nullptr;
        }
        return dframe_into_py(b->builder->build());
    });
}

PyMethodDef BUILDER_METHODS[] = {
    {"column", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&builder_column)),
     METH_FASTCALL | METH_KEYWORDS, "column($self, name, values)\n--\n\n"},
    {"build", reinterpret_cast<PyCFunction>(&builder_build), METH_NOARGS, "build($self)\n--\n\n"},
    {nullptr, nullptr, 0, nullptr},
};

PyTypeObject* builder_type() {
    if (g_builder_type != nullptr) return g_builder_type;
    static PyType_Slot slots[] = {
        {Py_tp_doc, const_cast<char*>("")},
        {Py_tp_dealloc, reinterpret_cast<void*>(&builder_dealloc)},
        {Py_tp_new, reinterpret_cast<void*>(&builder_new)},
        {Py_tp_methods, BUILDER_METHODS},
        {0, nullptr},
    };
    static PyType_Spec spec{"tarnwick.DFrameBuilder", static_cast<int>(sizeof(BuilderObject)), 0,
                            Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE, slots};
    g_builder_type = reinterpret_cast<PyTypeObject*>(PyType_FromSpec(&spec));
    return g_builder_type;
}

PyTypeObject* dframe_type() noexcept {
    if (g_dframe_type == nullptr) g_dframe_type = create_dframe_type();
    return g_dframe_type;
}

}  // namespace

bool is_bool_like(PyObject* obj, bool& value) noexcept {
    if (PyBool_Check(obj)) {
        value = obj == Py_True;
        return true;
    }
    // A NumPy boolean scalar: its type is named "bool" (or "bool_") in the
    // module "numpy".
    PyTypeObject* type = Py_TYPE(obj);
    const char* name = type->tp_name;
    if (std::strcmp(name, "numpy.bool") == 0 || std::strcmp(name, "numpy.bool_") == 0) {
        const int truth = PyObject_IsTrue(obj);
        if (truth < 0) {
            PyErr_Clear();
            return false;
        }
        value = truth == 1;
        return true;
    }
    return false;
}

Series column_from_pyobjects(PyObject* const* items, Py_ssize_t n) {
    const std::size_t count = static_cast<std::size_t>(n);
    std::vector<double> nums(count);
    std::vector<std::uint8_t> flags(count);
    bool all_bool = true;
    bool numeric = true;
    for (std::size_t i = 0; i < count && numeric; ++i) {
        PyObject* o = items[i];
        bool b = false;
        if (is_bool_like(o, b)) {
            flags[i] = b ? 1 : 0;
            nums[i] = b ? 1.0 : 0.0;
            continue;
        }
        all_bool = false;
        if (PyFloat_CheckExact(o)) {
            nums[i] = PyFloat_AS_DOUBLE(o);
            continue;
        }
        if (PyUnicode_Check(o) || o == Py_None) {
            numeric = false;
            break;
        }
        const double v = PyFloat_AsDouble(o);
        if (v == -1.0 && PyErr_Occurred()) {
            PyErr_Clear();
            numeric = false;
            break;
        }
        nums[i] = v;
    }
    if (numeric) {
        if (all_bool && count > 0) return Series::boolean(std::move(flags));
        return Series::f64(std::move(nums));
    }
    std::vector<std::string> texts(count);
    for (std::size_t i = 0; i < count; ++i) {
        PyObject* o = items[i];
        Ref text(PyUnicode_Check(o) ? (Py_INCREF(o), o) : PyObject_Str(o));
        if (!text) {
            PyErr_Clear();
            continue;
        }
        Py_ssize_t size = 0;
        const char* data = PyUnicode_AsUTF8AndSize(text.p, &size);
        if (data == nullptr) {
            // A lone surrogate: keep what can be written, replacing the rest.
            PyErr_Clear();
            Ref bytes(PyUnicode_AsEncodedString(text.p, "utf-8", "replace"));
            if (!bytes) {
                PyErr_Clear();
                continue;
            }
            texts[i].assign(PyBytes_AS_STRING(bytes.p), static_cast<std::size_t>(PyBytes_GET_SIZE(bytes.p)));
            continue;
        }
        texts[i].assign(data, static_cast<std::size_t>(size));
    }
    return Series::from_strings(std::move(texts));
}

PyObject* series_into_py(const Series& s) noexcept {
    return guarded([&]() -> PyObject* {
        const std::size_t n = s.size();
        Ref list(PyList_New(static_cast<Py_ssize_t>(n)));
        if (!list) return nullptr;
        for (std::size_t i = 0; i < n; ++i) {
            PyObject* item = nullptr;
            switch (s.kind()) {
            case dframe::Kind::F64: item = PyFloat_FromDouble(s.f64s()[i]); break;
            case dframe::Kind::Bool: item = PyBool_FromLong(s.bools()[i]); break;
            case dframe::Kind::Str: item = to_str(s.strs()[i]); break;
            }
            if (item == nullptr) return nullptr;
            PyList_SET_ITEM(list.p, static_cast<Py_ssize_t>(i), item);
        }
        PyObject* out = list.p;
        list.p = nullptr;
        return out;
    });
}

bool to_pycell(PyObject* value, const char* name, PyCell& out) {
    bool b = false;
    if (is_bool_like(value, b)) {
        out.tag = PyCell::Tag::B;
        out.b = b;
        return true;
    }
    if (!PyUnicode_Check(value)) {
        const double v = PyFloat_AsDouble(value);
        if (!(v == -1.0 && PyErr_Occurred())) {
            out.tag = PyCell::Tag::F;
            out.f = v;
            return true;
        }
        PyErr_Clear();
    } else {
        out.tag = PyCell::Tag::S;
        return utf8_of(value, out.s);
    }
    PyObject* type_name = PyType_GetName(Py_TYPE(value));
    if (type_name == nullptr) return false;
    PyErr_Format(PyExc_TypeError,
                 "argument '%s': failed to extract enum PyCell ('B | F | S')\n"
                 "- variant B (B): TypeError: '%U' object cannot be converted to 'PyBool'\n"
                 "- variant F (F): TypeError: must be real number, not %U\n"
                 "- variant S (S): TypeError: '%U' object cannot be converted to 'PyString'",
                 name, type_name, type_name, type_name);
    Py_DECREF(type_name);
    return false;
}

PyObject* dframe_into_py(TarnDFrame frame) noexcept {
    return guarded([&]() -> PyObject* {
        PyTypeObject* type = dframe_type();
        if (type == nullptr) return nullptr;
        return make_dframe(type, std::move(frame));
    });
}

std::shared_ptr<const TarnDFrame> dframe_of(PyObject* obj) noexcept {
    if (g_dframe_type == nullptr || !Py_IS_TYPE(obj, g_dframe_type)) return nullptr;
    return *reinterpret_cast<DFrameObject*>(obj)->frame;
}

bool add_dframe_class(PyObject* module) {
    PyTypeObject* type = dframe_type();
    if (type == nullptr) return false;
    return PyModule_AddObjectRef(module, "TarnDFrame", reinterpret_cast<PyObject*>(type)) == 0;
}

bool add_dframe_groupby_class(PyObject* module) {
    PyTypeObject* type = groupby_type();
    if (type == nullptr) return false;
    return PyModule_AddObjectRef(module, "TarnDFrameGroupBy", reinterpret_cast<PyObject*>(type)) == 0;
}

bool add_dframe_builder_class(PyObject* module) {
    PyTypeObject* type = builder_type();
    if (type == nullptr) return false;
    return PyModule_AddObjectRef(module, "DFrameBuilder", reinterpret_cast<PyObject*>(type)) == 0;
}

}  // namespace tarn::py
