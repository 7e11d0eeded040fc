// Answers about each column of a frame: `dtypes`, `memory_usage`
// (`estimated_size`) and the column statistics (`kurtosis`).
#include <iterator>
#include <string>
#include <vector>

#include "_py/args.h"
#include "_py/dframe_blocks.h"
#include "_py/dframe_call.h"
#include "services/data/dframe/tools.h"

namespace tarn::py {

namespace {

using dframe::Series;
using dframe::TarnDFrame;

// A new dict of name to value for every column, in column order (the order
// callers are told not to rely on).
template <class ValueOf>
PyObject* per_column_dict(const TarnDFrame& f, ValueOf value_of) {
    Ref dict(PyDict_New());
    if (!dict) return nullptr;
    for (const std::string& name : f.order()) {
        Ref key(to_str(name));
        Ref value(value_of(f.get(name)));
        // `PyDict_SetItem` takes references of its own, so `key` and `value` still release theirs
        // at the end of each turn. A failure in either conversion leaves the function before a
        // null can reach the dict.
        if (!key || !value || PyDict_SetItem(dict.p, key.p, value.p) < 0) return nullptr;
    }
    PyObject* out = dict.p;
    // Clearing the pointer hands the dict's reference to the caller instead of letting `dict`
    // release it.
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

constexpr Param COL_PARAMS[] = {{"col", true}};
// The position in this list is the index the body reads: `col` is slot 0 in `arg_str(a, 0, col)`.
constexpr ParamList COL_LIST{COL_PARAMS};

PyObject* dframe_kurtosis(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return frame_call([&]() -> PyObject* {
        BoundArgs a;
        if (!bind("TarnDFrame.", "kurtosis", COL_LIST, args, nargs, kwnames, a)) return nullptr;
        std::string_view col;
        if (!arg_str(a, 0, col)) return nullptr;
        // `col` is only a view, so the name is copied into a string for the plain body. Faults
        // thrown there are mapped by `frame_call`.
        return PyFloat_FromDouble(dframe::kurt(frame_of(self), std::string(col)));
    });
}

// There is no null entry at the end: the block is copied into a longer list, and a marker here
// would cut off the blocks behind it. The flags must match each function's real signature, because
// the casts hide a mismatch from the compiler. `estimated_size` is a second name for the function
// behind `memory_usage`.
const PyMethodDef METHODS[] = {
    {"dtypes", reinterpret_cast<PyCFunction>(&dframe_dtypes), METH_NOARGS, "dtypes($self)\n--\n\n"},
    {"memory_usage", reinterpret_cast<PyCFunction>(&dframe_memory_usage), METH_NOARGS, "memory_usage($self)\n--\n\n"},
    {"estimated_size", reinterpret_cast<PyCFunction>(&dframe_memory_usage), METH_NOARGS,
     "estimated_size($self)\n--\n\n"},
    {"kurtosis", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dframe_kurtosis)),
     METH_FASTCALL | METH_KEYWORDS, "kurtosis($self, col)\n--\n\n"},
};

}  // namespace

void dframe_agg_methods(std::vector<PyMethodDef>& out) {
    out.insert(out.end(), std::begin(METHODS), std::end(METHODS));
}

}  // namespace tarn::py
