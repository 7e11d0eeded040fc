// The methods that give a new frame with its columns changed: `rename`,
// `assign`, `insert`, `copy`, `transpose` (`T`), `clip` and `pipe`.
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "_py/args.h"
#include "_py/dframe.h"
#include "_py/dframe_blocks.h"
#include "_py/dframe_call.h"
#include "services/data/dframe/construct/columns.h"
#include "services/data/dframe/tools.h"

namespace tarn::py {

namespace {

using dframe::Series;
using dframe::TarnDFrame;

// `values` of assign and insert: any object, read as a list inside the body
// (its errors carry no argument name).
bool values_list(PyObject* value, Ref& out) {
    // A str is itself a sequence in Python and would become a list of its characters, "abc" giving
    // three rows. It is refused first, with a message of its own. Sets and generators fail the
    // sequence check after it.
    if (PyUnicode_Check(value)) {
        PyErr_SetString(PyExc_TypeError, "Can't extract `str` to `Vec`");
        return false;
    }
    if (!PySequence_Check(value) || PyDict_Check(value)) return type_name_error(value, "", "Sequence");
    // Makes a new list that `out` then owns, so later changes to the caller's list do not reach
    // the column. `out` must come in empty, since the pointer is overwritten without a release. If
    // copying fails, Python has already set the error.
    out.p = PySequence_List(value);
    return out.p != nullptr;
}

Series column_of_list(PyObject* list) {
    const Py_ssize_t n = PyList_GET_SIZE(list);
    // An empty list may have no item storage at all, so the address of item 0 is formed only when
    // there is one. The pointer is borrowed from the list, which therefore has to stay alive until
    // the column is built.
    return column_from_pyobjects(n == 0 ? nullptr : &PyList_GET_ITEM(list, 0), n);
}

constexpr Param MAPPING_PARAMS[] = {{"mapping", true}};
constexpr ParamList MAPPING_LIST{MAPPING_PARAMS};

// Turns the dict into a vector of old and new names in the dict's insertion order and renames all
// in one call. Any key or value that is not a str stops it before the frame is read.
PyObject* dframe_rename(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "rename", MAPPING_LIST, args, nargs, kwnames, a)) return nullptr;
        if (!PyDict_Check(a[0])) {
            type_name_error(a[0], "argument 'mapping': ", "PyDict");
            return nullptr;
        }
        // PyDict_Items returns a new list of pairs, a fixed snapshot of the dict. It keeps the
        // keys and values alive, so the borrowed pointers in the loop need no counting of their
        // own.
        Ref items(PyDict_Items(a[0]));
        if (!items) return nullptr;
        std::vector<std::pair<std::string, std::string>> mapping;
        for (Py_ssize_t i = 0; i < PyList_GET_SIZE(items.p); ++i) {
            PyObject* pair = PyList_GET_ITEM(items.p, i);
            PyObject* key = PyTuple_GET_ITEM(pair, 0);
            PyObject* value = PyTuple_GET_ITEM(pair, 1);
            // Both types are checked before either text is decoded, key first, so a pair with two
            // wrong types is reported by its key.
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

// Arguments are read in signature order, so a bad name is reported before bad values. The column
// is built as a whole first and then moved into the new frame, since it is not needed here
// afterwards.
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

// Like `assign`, with a position in front. `loc` is unsigned, so there is no counting from the
// end, and its upper limit is not checked before the call to insert.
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

// Hands the frame on with no change in between, so the result has the same columns and rows in a
// Python object of its own. `pipe` does the same for its callback.
PyObject* dframe_copy(PyObject* self, PyObject*) {
    return frame_call([&]() -> PyObject* { return dframe_into_py(frame_of(self)); });
}

constexpr Param LABEL_PARAMS[] = {{"label_col", false}};
constexpr ParamList LABEL_LIST{LABEL_PARAMS};

// SHORT only picks the name for argument errors. `T` is registered as a method and so needs
// parentheses, f.T(), unlike the attribute of that name in NumPy.
template <bool SHORT>
PyObject* dframe_transpose(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", SHORT ? "T" : "transpose", LABEL_LIST, args, nargs, kwnames, a)) return nullptr;
        std::optional<std::string_view> label;
        if (!arg_opt_str(a, 0, label)) return nullptr;
        const std::string owned(label.value_or(""));
        // Whether a label column was named is carried by the pointer and not by the text, so the
        // fallback text in `owned` is never passed on. `owned` is a named local because its
        // address must stay valid during the call.
        return dframe_into_py(dframe::transpose(frame_of(self), label ? &owned : nullptr));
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
        // Read from left to right with a stop at the first failure, so exactly one argument is
        // named in the error. Both bounds are required and arrive as doubles, even if the caller
        // passed ints.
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
        // Ref takes over a reference without adding one, while a[0] is only borrowed. The
        // increment on the next line balances the release in the destructor, so the two lines
        // belong together.
        Ref func(a[0]);
        Py_INCREF(func.p);  // the call may drop every other reference to it
        // The callable receives a new frame object and not `self`, so it cannot rely on identity
        // with the original.
        Ref again(dframe_into_py(frame_of(self)));
        if (!again) return nullptr;
        // Whatever the callable returns is passed back unchanged and need not be a frame. If it
        // raised, the result is null with its exception still set, which is just what Python
        // expects from this method.
        return PyObject_CallOneArg(func.p, again.p);
    });
}

// `copy` takes no arguments and already has the PyCFunction shape, so one cast is enough; the
// others have the four-argument form and go through the neutral function type. The signature
// strings must follow the Param arrays above.
const PyMethodDef METHODS[] = {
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
    {"clip", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_clip)), METH_FASTCALL | METH_KEYWORDS,
     "clip($self, col, lo, hi)\n--\n\n"},
    {"pipe", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_pipe)), METH_FASTCALL | METH_KEYWORDS,
     "pipe($self, func)\n--\n\n"},
};

}  // namespace

// Copies the entries to the end of the shared vector; their text pointers refer to literals and
// remain valid afterwards.
void dframe_transform_methods(std::vector<PyMethodDef>& out) {
    out.insert(out.end(), std::begin(METHODS), std::end(METHODS));
}

}  // namespace tarn::py
