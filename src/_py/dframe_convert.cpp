// Conversions between Python values and frame columns (the object rule, the
// reading of the constructor's dict), and the methods that read a frame from
// Python or outside data (`from_csv`, `from_records`, `from_pandas`) or hand
// one back (`to_pandas`, `to_dicts`, `to_table`, `values`).
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "_py/args.h"
#include "_py/dframe.h"
#include "_py/dframe_blocks.h"
#include "_py/dframe_call.h"
#include "_py/read_values.h"
#include "_py/table.h"
#include "services/data/dframe/construct/construct.h"
#include "services/data/dframe/table_bridge.h"

namespace tarn::py {

namespace {

using dframe::Series;
using dframe::TarnDFrame;

// A NumPy array or memory view of numbers, read through its buffer into the
// column the object rule gives its elements: all booleans (and at least one)
// a Bool column, any other numbers floats. False for anything else.
bool column_from_buffer(PyObject* value, Series& out) {
    // A false return sets no column and sends the caller on to the slower reading, item by item.
    // It is not a failure of the whole conversion.
    if (!buffer_is_sequence(value)) return false;
    ElemFormat format;
    const std::optional<NumSource> src = numeric_buffer(value, format);
    if (!src) return false;
    const Py_buffer& view = *src->view;
    const auto n = static_cast<std::size_t>(view.shape[0]);
    // Without strides the elements lie next to each other. With them, the step may differ from the
    // element size: every second element of a float64 array is 16 bytes apart, not 8. A reversed
    // view has a negative step, which works because `buf` points at its first logical element.
    const Py_ssize_t stride = view.strides != nullptr ? view.strides[0] : view.itemsize;
    const char* p = static_cast<const char*>(view.buf);
    // An empty boolean buffer falls through to an empty float column, the same answer
    // `column_from_pyobjects` gives for no items.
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

}  // namespace

// Serves `from_pandas` here. False means a Python error is set; a C++ exception may also leave it,
// so callers run it under `frame_call`. `out` is assigned at the very end and keeps its old value
// on failure.
bool dict_to_frame(PyObject* dict, TarnDFrame& out) {
    // The items are a new list with references of its own, so Python code run by a conversion
    // below can change the dict without disturbing this loop.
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
        // A str is itself a sequence and would pass the next check, so "abc" would become a column
        // of three one-letter rows. It is refused by name first.
        if (PyUnicode_Check(value)) {
            PyErr_SetString(PyExc_TypeError, "Can't extract `str` to `Vec`");
            return false;
        }
        // Sets, generators and dicts stop here, because they do not offer access by position.
        if (!PySequence_Check(value)) return type_name_error(value, "", "Sequence");
        Series from_buffer;
        // The quick path for arrays of numbers: values are copied straight from memory, with no
        // Python object made per element.
        if (column_from_buffer(value, from_buffer)) {
            columns.emplace_back(std::move(name), std::move(from_buffer));
            continue;
        }
        // For a list or tuple this returns the same object, not a copy. A callback could therefore
        // shorten it while it is being converted, which is why the length and items are taken
        // before conversion starts.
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
            // The references are released on both ways out, here before the exception goes on and
            // again after success.
            for (PyObject* o : held) Py_DECREF(o);
            throw;
        }
        for (PyObject* o : held) Py_DECREF(o);
        columns.emplace_back(std::move(name), std::move(column));
    }
    out = TarnDFrame::from_columns(std::move(columns));
    return true;
}

namespace {

constexpr Param PATH_PARAMS[] = {{"path", true}};
constexpr ParamList PATH_LIST{PATH_PARAMS};

// A static method, so the first parameter, where self would be, is unused. Binding happens inside
// `frame_call`, as in the other two readers.
PyObject* dframe_from_csv(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "from_csv", PATH_LIST, args, nargs, kwnames, a)) return nullptr;
        std::string_view path;
        if (!arg_str(a, 0, path)) return nullptr;
        // The text is searched with its full length, so a NUL in the middle is found and refused
        // before the path is used to open a file.
        if (path.find('\0') != std::string_view::npos) {
            set_error(PyExc_OSError, "file name contained an unexpected NUL byte");
            return nullptr;
        }
        return dframe_into_py(dframe::from_csv(std::string(path)));
    });
}

constexpr Param RECORDS_PARAMS[] = {{"records", true}};
constexpr ParamList RECORDS_LIST{RECORDS_PARAMS};

// Works in three passes: check that every record is a dict, collect the column names, then build
// one column per name. Nothing is converted until the first two have succeeded.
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
                // A linear search keeps first-seen order without a second container. Its cost
                // grows with the number of distinct names for every key of every record.
                for (const std::string& have : names) seen = seen || have == name;
                if (!seen) names.push_back(std::move(name));
            }
        }
        // Stands in for a key that a record lacks. Being a str, it turns the whole column to text:
        // from [{"a": 1}, {"a": 3, "b": 2}], `a` becomes the floats 1.0 and 3.0, while `b` becomes
        // text and its 2 is stored as "2".
        Ref empty(PyUnicode_FromString(""));
        if (!empty) return nullptr;
        std::vector<std::pair<std::string, Series>> columns;
        for (const std::string& name : names) {
            Ref key(to_str(name));
            if (!key) return nullptr;
            std::vector<PyObject*> held(static_cast<std::size_t>(n));
            for (Py_ssize_t r = 0; r < n; ++r) {
                // The result is a borrowed reference, and null has two meanings: a failed lookup
                // when an error is set, otherwise a missing key. A key present with the value None
                // is not missing; it makes the column text and reads "None".
                PyObject* v = PyDict_GetItemWithError(PyList_GET_ITEM(records.p, r), key.p);
                if (v == nullptr && PyErr_Occurred()) {
                    // Rows before `r` hold a reference and the rest are still null, so the release
                    // stops short of `r`.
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
        // The count is given because records such as [{}, {}] yield no column to take it from.
        return dframe_into_py(TarnDFrame::from_columns(std::move(columns), static_cast<std::uint64_t>(n)));
    });
}

constexpr Param DF_PARAMS[] = {{"df", true}};
constexpr ParamList DF_LIST{DF_PARAMS};

PyObject* dframe_from_pandas(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "from_pandas", DF_LIST, args, nargs, kwnames, a)) return nullptr;
        // Any object works whose `to_dict("list")` returns a dict of column lists; its type is not
        // checked. The result follows the constructor's dict rules, so a column label that is not
        // a str, such as the integer 0, raises a TypeError.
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
            // The dict takes references of its own, so `key` and `list` release theirs each turn.
            // Dicts keep insertion order, which carries the column order over to pandas.
            if (!list || PyDict_SetItem(dict.p, key.p, list.p) < 0) return nullptr;
        }
        // Imported at the time of the call, so pandas is needed for this method alone and a failed
        // import surfaces as its usual Python error.
        Ref pandas(PyImport_ImportModule("pandas"));
        if (!pandas) return nullptr;
        Ref ctor(PyObject_GetAttrString(pandas.p, "DataFrame"));
        if (!ctor) return nullptr;
        return PyObject_CallOneArg(ctor.p, dict.p);
    });
}

// Writes "tarnwick: DFrame.to_records could not set field '{}' on row {}: {}"
// for the Python error being raised, which it clears.
void report_failed_field(const std::string& name, std::uint64_t row) {
    PyObject *type = nullptr, *value = nullptr, *trace = nullptr;
    // Fetching moves the error out and clears the indicator, so the caller can go on making Python
    // calls. The three references now belong to this function.
    PyErr_Fetch(&type, &value, &trace);
    std::string text;
    if (value != nullptr) {
        Ref s(PyObject_Str(value));
        // Turning the error into text may itself fail. That second error is dropped too, so no
        // error is left set on return.
        if (!s || !utf8_of(s.p, text)) PyErr_Clear();
    }
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(trace);
    std::fprintf(stderr, "tarnwick: DFrame.to_records could not set field '%s' on row %llu: %s\n", name.c_str(),
                 static_cast<unsigned long long>(row), text.c_str());
    std::fflush(stderr);
}

}  // namespace

// `TarnDFrame_::to_records`: one new dict per row, keys in column order.
PyObject* frame_to_records(const TarnDFrame& f) {
    // One key object per column is made up front and shared by every row's dict, instead of being
    // rebuilt for each cell.
    Ref keys(names_list(f.order()));
    if (!keys) return nullptr;
    std::vector<const Series*> columns;
    // These pointers reach into the frame, so `f` must stay alive and unchanged until the function
    // returns.
    for (const std::string& name : f.order()) columns.push_back(&f.get(name));
    const std::uint64_t n = f.n_rows();
    Ref list(PyList_New(static_cast<Py_ssize_t>(n)));
    if (!list) return nullptr;
    for (std::uint64_t r = 0; r < n; ++r) {
        PyObject* row = PyDict_New();
        if (row == nullptr) return nullptr;
        // The list takes over the row before it is filled, so a throw or an early return frees the
        // row along with the list.
        PyList_SET_ITEM(list.p, static_cast<Py_ssize_t>(r), row);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // Guards the unchecked cell read against a column shorter than the frame's row count:
            // with 3 rows and a column of 2 cells, the throw comes at r = 2. Both callers run
            // under `frame_call`.
            if (r >= columns[c]->size()) throw std::out_of_range("row position past the end of a column");
            Ref cell(cell_into_py(*columns[c], static_cast<std::size_t>(r)));
            if (!cell || PyDict_SetItem(row, PyList_GET_ITEM(keys.p, static_cast<Py_ssize_t>(c)), cell.p) < 0) {
                // A field that cannot be set is left out of its row, said on
                // stderr, and the rest of the row goes on.
                report_failed_field(f.order()[c], r);
            }
        }
    }
    // Clearing the pointer hands the list to the caller; otherwise `list` would release it on the
    // way out.
    PyObject* out = list.p;
    list.p = nullptr;
    return out;
}

namespace {

PyObject* dframe_to_table(PyObject* self, PyObject*) {
    return frame_call([&]() -> PyObject* { return table_into_py(dframe::to_table(frame_of(self))); });
}

PyObject* dframe_to_dicts(PyObject* self, PyObject*) {
    return frame_call([&]() -> PyObject* { return frame_to_records(frame_of(self)); });
}

// Gives a list of rows, each a list of cells in column order without the names. Unlike
// `frame_to_records`, a cell that cannot be made fails the whole call, as a skipped one would
// leave a null slot in the list.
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
                // The list takes over the reference to `cell`, so there is nothing to release
                // here.
                PyList_SET_ITEM(row, static_cast<Py_ssize_t>(c), cell);
            }
        }
        PyObject* out = rows.p;
        rows.p = nullptr;
        return out;
    });
}

// The flags must match each function's real parameters, because the casts hide a mismatch from the
// compiler: FASTCALL with KEYWORDS passes an argument array, its count and the keyword names. The
// text before the `--` line is what Python reads as the signature.
const PyMethodDef METHODS[] = {
    {"values", reinterpret_cast<PyCFunction>(&dframe_values), METH_NOARGS, "values($self)\n--\n\n"},
    {"to_pandas", reinterpret_cast<PyCFunction>(&dframe_to_pandas), METH_NOARGS, "to_pandas($self)\n--\n\n"},
    {"to_dicts", reinterpret_cast<PyCFunction>(&dframe_to_dicts), METH_NOARGS, "to_dicts($self)\n--\n\n"},
    {"to_table", reinterpret_cast<PyCFunction>(&dframe_to_table), METH_NOARGS, "to_table($self)\n--\n\n"},
    {"from_csv", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_from_csv)),
     METH_FASTCALL | METH_KEYWORDS | METH_STATIC, "from_csv(path)\n--\n\n"},
    {"from_records", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_from_records)),
     METH_FASTCALL | METH_KEYWORDS | METH_STATIC, "from_records(records)\n--\n\n"},
    {"from_pandas", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_from_pandas)),
     METH_FASTCALL | METH_KEYWORDS | METH_STATIC, "from_pandas(df)\n--\n\n"},
};

}  // namespace

void dframe_convert_methods(std::vector<PyMethodDef>& out) {
    // The table has no closing null entry. CPython stops reading at the first one, so one here
    // would hide any methods appended afterwards.
    out.insert(out.end(), std::begin(METHODS), std::end(METHODS));
}

// NumPy's boolean is not a subclass of Python's bool and needs its own test. `value` is written on
// a true return alone, and an error while reading the truth value is cleared and answered as not a
// boolean.
bool is_bool_like(PyObject* obj, bool& value) noexcept {
    if (PyBool_Check(obj)) {
        value = obj == Py_True;
        return true;
    }
    if (is_numpy_bool(obj)) {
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

// The object rule, in two passes: try to read everything as numbers, else make everything text.
// [True, False] gives a Bool column, [True, 2] the floats 1.0 and 2.0, [True, "x"] the texts
// "True" and "x", and no items an empty float column. The caller must own the items, since reading
// one may run its `__float__` or `__str__`.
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
            // Booleans are noted both ways, because a later plain number turns the column to
            // floats and the flags are then dropped.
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
        // -1.0 is also the error return, so a genuine -1 is told apart by the absence of an error.
        // An integer too large for a double, such as 10**400, fails here and makes the column
        // text; 2**53 + 1 succeeds but rounds to 2**53.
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
    // Starts again from the first item, since the numbers read before the failure must become text
    // as well. It uses the original objects, so 1 becomes "1" and not "1.0".
    for (std::size_t i = 0; i < count; ++i) {
        PyObject* o = items[i];
        // Both branches yield a reference of our own, so `text` can release it either way. An item
        // whose `str()` raises is left as an empty text and does not fail the column.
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
        // The length is passed along, so text containing a NUL is kept whole.
        texts[i].assign(data, static_cast<std::size_t>(size));
    }
    return Series::from_strings(std::move(texts));
}

// Numbers come back as floats whatever they were at first, since a numeric column stores doubles:
// a 1 read in returns as 1.0.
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
    // Booleans are tried before numbers because Python converts True to the float 1.0, which would
    // lose the difference.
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
        // The number error is dropped, as the message below replaces it and the type name should
        // be looked up with no error pending.
        PyErr_Clear();
    } else {
        out.tag = PyCell::Tag::S;
        // Text that cannot be read as UTF-8 returns false with the error `utf8_of` set, not the
        // message below.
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
    // PyType_GetName returned a new reference, and the formatted message no longer needs it.
    Py_DECREF(type_name);
    return false;
}

bool arg_cell(PyObject* value, const char* name, dframe::Cell& out) {
    PyCell cell;
    if (!to_pycell(value, name, cell)) return false;
    // The tags are matched by name, so the two enumerations need not list their members in the
    // same order. The tag says which of the fields copied below is meaningful.
    out.tag = cell.tag == PyCell::Tag::B   ? dframe::Cell::Tag::B
              : cell.tag == PyCell::Tag::S ? dframe::Cell::Tag::S
                                           : dframe::Cell::Tag::F;
    out.b = cell.b;
    out.f = cell.f;
    out.s = std::move(cell.s);
    return true;
}

}  // namespace tarn::py
