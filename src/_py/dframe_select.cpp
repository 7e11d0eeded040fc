// Selecting rows and columns: `columns`, `head`, `tail`, `take`, `iloc`
// (`row_at`), the column readers, `select`, `drop`, the column filters by
// pattern and type, and the row masks `is_in` and `is_duplicated`.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "_py/args.h"
#include "_py/dframe.h"
#include "_py/dframe_blocks.h"
#include "_py/dframe_call.h"
#include "_py/read_values.h"
#include "services/data/dframe/construct/columns.h"
#include "services/data/dframe/tools.h"

namespace tarn::py {

namespace {

using dframe::Series;
using dframe::TarnDFrame;

// Registered as METH_NOARGS, so CPython still passes a second argument, which is null and stays
// unnamed. The names come out in the frame's own column order, the same order `iloc` uses to fill
// its row.
PyObject* dframe_columns(PyObject* self, PyObject*) {
    return frame_call([&]() -> PyObject* { return names_list(frame_of(self).order()); });
}

// Sets the IndexError and returns null, so a caller can write `return row_error(...)` in one step.
// It reports the index as the caller gave it, minus sign included, not a resolved position. The
// casts matter because PyErr_Format is variadic and reads exactly the types that %lld and %llu
// name.
PyObject* row_error(std::int64_t given, std::uint64_t rows) {
    PyErr_Format(PyExc_IndexError, "row index %lld out of range for a frame with %llu rows",
                 static_cast<long long>(given), static_cast<unsigned long long>(rows));
    return nullptr;
}

// The position of a Python-style index, or false when it is out of range.
bool resolve(std::int64_t i, std::uint64_t rows, std::uint64_t& out) {
    // A negative index counts back from the end: with 5 rows, -1 gives 4 and -5 gives 0, while -6
    // is refused. `out` is written only on success.
    if (i < 0) {
        // Adding 1 before the negation keeps the smallest 64-bit value representable; negating it
        // directly would overflow. For -2 this is -(-1) = 1, then 1 + 1 = 2 steps back.
        const std::uint64_t back = static_cast<std::uint64_t>(-(i + 1)) + 1;
        if (back > rows) return false;
        out = rows - back;
        return true;
    }
    // `i` is not negative here, so the cast keeps its value. With no rows, both this test and the
    // one for negative indexes refuse every index.
    if (static_cast<std::uint64_t>(i) >= rows) return false;
    out = static_cast<std::uint64_t>(i);
    return true;
}

// Each Param array gives the Python keyword names in positional order, and the methods read them
// back by that position as a[0], a[1] and so on. The flag is true for arguments that have no
// default in the method's text signature. Changing a name or the order here means changing the
// signature string in METHODS too.
constexpr Param N_PARAMS[] = {{"n", true}};
constexpr ParamList N_LIST{N_PARAMS};
constexpr Param INDICES_PARAMS[] = {{"indices", true}};
constexpr ParamList INDICES_LIST{INDICES_PARAMS};
constexpr Param IDX_PARAMS[] = {{"idx", true}};
constexpr ParamList IDX_LIST{IDX_PARAMS};

// Shared body of `head` and `tail`. It turns the request into a run of consecutive row positions
// and leaves the copying to row_take, the same call `take` ends with. The flag picks the method
// name used in argument errors and the place where the run starts.
PyObject* head_or_tail(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames, bool head) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", head ? "head" : "tail", N_LIST, args, nargs, kwnames, a)) return nullptr;
        std::uint64_t n = 0;
        if (!arg_u64(a[0], "n", n)) return nullptr;
        const TarnDFrame& f = frame_of(self);
        // Asking for more rows than the frame has gives the whole frame, not an error. The clamp
        // also keeps the subtraction below from wrapping under zero and bounds the size of the
        // position vector by the frame, not by the caller's number.
        const std::uint64_t k = std::min(n, f.n_rows());
        // With 10 rows and n = 3, `head` takes positions 0, 1, 2 and `tail` starts at 10 - 3 = 7
        // and takes 7, 8, 9. Either way the rows keep their original order. For n = 0 the position
        // list is empty.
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

// Positions from an integer array (NumPy, memory view) read straight from its
// buffer; false when the object holds no integer buffer.
bool integer_buffer(PyObject* value, std::vector<std::int64_t>& given) {
    // A false result is not a failure of the call: `take` then goes on to read the object item by
    // item. That is why no Python error may be left pending on the ways out that return false.
    if (!buffer_is_sequence(value)) return false;
    ElemFormat format;
    const std::optional<NumSource> src = numeric_buffer(value, format);
    // Floats, and whatever else is neither a signed nor an unsigned integer, are turned away here,
    // so the item loop in `take` decides on them and words the error.
    if (!src || (format.kind != ElemKind::Signed && format.kind != ElemKind::Unsigned)) {
        // Clears an error the buffer attempt may have raised; a stale one would otherwise surface
        // during the later, possibly successful, reading of the items.
        drop_error();
        return false;
    }
    const Py_buffer& view = *src->view;
    // The buffer protocol allows null strides for contiguous data, where the step is simply the
    // item size. A stride may also be larger than the item, as for `a[::2]`, or negative, as for
    // `a[::-1]`, so the pointer has to advance by it and not by the element size.
    const Py_ssize_t stride = view.strides != nullptr ? view.strides[0] : view.itemsize;
    given.resize(static_cast<std::size_t>(view.shape[0]));
    const char* at = static_cast<const char*>(view.buf);
    for (std::size_t i = 0; i < given.size(); ++i, at += stride) {
        // The element width comes from the format, so narrow and wide integer arrays share this
        // loop and all end up as 64-bit signed values.
        if (format.kind == ElemKind::Signed) {
            given[i] = load_signed(at, format.size);
        } else {
            const std::uint64_t u = load_unsigned(at, format.size);
            // Large unsigned values are capped instead of wrapped. A plain cast would turn
            // 18446744073709551615 into -1, which `resolve` would accept as the last row; capped
            // at INT64_MAX it is out of range for a frame of any real size, and the error then
            // shows the capped number.
            given[i] = u > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(u);
        }
    }
    return true;
}

// Works in two stages: first all indexes are gathered as signed numbers, from a buffer or from a
// list, then they are resolved against the row count. Order and repeats are passed on as given, so
// [2, 0, 2] asks for three rows with row 2 twice.
PyObject* dframe_take(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "take", INDICES_LIST, args, nargs, kwnames, a)) return nullptr;
        std::vector<std::int64_t> given;
        if (!integer_buffer(a[0], given)) {
            Ref items(nullptr);
            // Second way in, for lists and other objects without an integer buffer. `items` holds
            // a list from here on, which is what lets the loop use the unchecked PyList macros;
            // the item pointers are borrowed from it.
            if (!arg_sequence(a[0], "indices", items)) return nullptr;
            const Py_ssize_t n = PyList_GET_SIZE(items.p);
            given.resize(static_cast<std::size_t>(n));
            for (Py_ssize_t i = 0; i < n; ++i) {
                PyObject* item = PyList_GET_ITEM(items.p, i);
                // An exact int needs no conversion hook. Python's True and False have the type
                // bool, a subclass of int, so they miss this branch and go through the general
                // check below.
                if (PyLong_CheckExact(item)) {  // the common case, read at once
                    int overflow = 0;
                    const long long v = PyLong_AsLongLongAndOverflow(item, &overflow);
                    // On overflow CPython returns -1 and sets no exception, so `v` must not be
                    // used. Such an item falls through to arg_i64, which handles it like any other
                    // integer.
                    if (overflow == 0) {
                        given[static_cast<std::size_t>(i)] = v;
                        continue;
                    }
                }
                // Any other integer, NumPy's included, through its integer
                // conversion; NumPy's boolean is no position.
                if ((!PyLong_Check(item) && !PyIndex_Check(item)) || is_numpy_bool(item)) {
                    // A float such as 1.0 ends here because it has no integer conversion hook. A
                    // NumPy boolean is refused even if it offers one, whereas a Python bool
                    // passes, being an int by inheritance.
                    type_name_error(item, "argument 'indices': ", "PyInt");
                    return nullptr;
                }
                if (!arg_i64(item, "indices", given[static_cast<std::size_t>(i)])) return nullptr;
            }
        }
        // The frame is looked at only after all the items are converted, since an object's integer
        // conversion can run Python code.
        const TarnDFrame& f = frame_of(self);
        std::vector<std::uint64_t> positions(given.size());
        for (std::size_t i = 0; i < given.size(); ++i) {
            // The first index out of range ends the call before any row is taken. With 5 rows, [0,
            // -1, 7] resolves to 0 and 4 and then fails, naming 7.
            if (!resolve(given[i], f.n_rows(), positions[i])) return row_error(given[i], f.n_rows());
        }
        return dframe_into_py(f.row_take(positions));
    });
}

// Builds one row as a dict from column name to cell, in column order. METHODS lists this function
// under both `iloc` and `row_at`; argument errors say `iloc` for either name, because that is the
// text given to bind.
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
            // `p` was checked against the frame's row count, but the cell is read from one column,
            // so the column's own length is checked as well before the access.
            if (p >= s.size()) throw std::out_of_range("row position past the end of a column");
            Ref key(to_str(name));
            Ref cell(cell_into_py(s, static_cast<std::size_t>(p)));
            // PyDict_SetItem takes references of its own, so `key` and `cell` still release theirs
            // at the end of each pass. An early return drops the partly filled dict through `row`.
            if (!key || !cell || PyDict_SetItem(row.p, key.p, cell.p) < 0) return nullptr;
        }
        PyObject* out = row.p;
        // Gives the reference to the caller. If `row` kept the pointer, its destructor would
        // release the dict that is being returned.
        row.p = nullptr;
        return out;
    });
}

constexpr Param NAME_PARAMS[] = {{"name", true}};
constexpr ParamList NAME_LIST{NAME_PARAMS};

// Chooses the form a column is returned in: the series itself, a list of floats or a list of
// strings.
enum class Reader { Own, F64, Str };

// One body for the three column readers. R is fixed at compile time, so each instance holds a
// single conversion branch and can be put in METHODS as an ordinary function pointer.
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
            // The callback returns a view into a string of the vector made by to_str_vec. That
            // temporary lives until the end of the full expression, so the views stay valid while
            // the list is built.
            return to_str_list(s.to_str_vec(), [](const std::string& t) -> std::string_view { return t; });
        }
    });
}

constexpr Param NAMES_PARAMS[] = {{"names", true}};
constexpr ParamList NAMES_LIST{NAMES_PARAMS};

// Names are collected in the order given, repeats included, and handed on together. Whether a name
// exists in the frame is not checked in the loop, only that each item is a str.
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
            // The empty string is added first so that utf8_of can fill it in place. If decoding
            // fails the entry stays half done, which does no harm as the whole vector is dropped
            // with the call.
            names.emplace_back();
            if (!utf8_of(item, names.back())) return nullptr;
        }
        return dframe_into_py(frame_of(self).select(names));
    });
}

constexpr Param PATTERN_PARAMS[] = {{"pattern", true}};
constexpr ParamList PATTERN_LIST{PATTERN_PARAMS};

// LIKE changes only the method name shown in argument errors. `columns_like` and `filter_columns`
// run the same filter and give the same result for the same pattern.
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

// The type name goes on as a view without a copy, so it relies on the Python argument staying
// alive, which the caller of the method ensures until it returns.
PyObject* dframe_select_dtypes(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "select_dtypes", DTYPE_LIST, args, nargs, kwnames, a)) return nullptr;
        std::string_view dtype;
        if (!arg_str(a, 0, dtype)) return nullptr;
        return dframe_into_py(dframe::select_dtypes(frame_of(self), dtype));
    });
}

constexpr Param DROP_PARAMS[] = {{"columns", true}};
constexpr ParamList DROP_LIST{DROP_PARAMS};

// Reads its names as `select` does, but errors speak of the argument `columns`. A single item that
// is not a str ends the call before the frame is touched.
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

constexpr Param ISIN_PARAMS[] = {{"col", true}, {"values", true}};
constexpr ParamList ISIN_LIST{ISIN_PARAMS};

// Gives a list of bools, not a frame. The values to look for are read as a list of strings
// whatever the type of the column, so callers pass text even for numeric columns.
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
        // An absent subset travels as a null pointer and an empty list as a pointer to an empty
        // vector, so the two stay distinguishable for the callee. `subset` must outlive this call,
        // which it does as a local of the same lambda.
        return bool_list(dframe::duplicated(frame_of(self), given ? &subset : nullptr));
    });
}

// The flags must match the function's real shape, because the casts remove the compiler's check:
// METH_FASTCALL with METH_KEYWORDS means the four-argument form. The detour through void (*)()
// avoids a warning about incompatible function types. CPython takes the `name($self, ...)` line
// followed by `--` as the text signature shown by inspect and help.
const PyMethodDef METHODS[] = {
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
    {"drop", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_drop)), METH_FASTCALL | METH_KEYWORDS,
     "drop($self, columns)\n--\n\n"},
    {"filter_columns", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_filter_columns<false>)),
     METH_FASTCALL | METH_KEYWORDS, "filter_columns($self, pattern)\n--\n\n"},
    {"columns_like", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_filter_columns<true>)),
     METH_FASTCALL | METH_KEYWORDS, "columns_like($self, pattern)\n--\n\n"},
    {"select_dtypes", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_select_dtypes)),
     METH_FASTCALL | METH_KEYWORDS, "select_dtypes($self, dtype)\n--\n\n"},
    {"is_in", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_is_in)), METH_FASTCALL | METH_KEYWORDS,
     "is_in($self, col, values)\n--\n\n"},
    {"is_duplicated", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_is_duplicated)),
     METH_FASTCALL | METH_KEYWORDS, "is_duplicated($self, subset=None)\n--\n\n"},
};

}  // namespace

// Appends copies to a vector that other groups of methods can share, leaving earlier entries
// alone. The names and signatures are string literals, so the copied pointers stay valid. No
// closing null entry is added, as more rows may follow.
void dframe_select_methods(std::vector<PyMethodDef>& out) {
    out.insert(out.end(), std::begin(METHODS), std::end(METHODS));
}

}  // namespace tarn::py
