// The Python class `TarnDFrame`: one shared reference to an immutable frame
// store, and the conversions between Python values and columns other modules
// use. The class object is in dframe.cpp, its methods in the dframe_*.cpp
// files by group (dframe_blocks.h lists them).
#pragma once

#include <memory>
#include <optional>

#include "_py/python.h"
#include "services/data/dframe/frame.h"
#include "services/data/dframe/select/filter.h"

namespace tarn::py {

// `TarnDFrame_::into_py`: a new Python frame holding the store. New
// reference, or null with an exception set.
PyObject* dframe_into_py(dframe::TarnDFrame frame) noexcept;

// The store of a Python frame, or null when `obj` is no frame.
std::shared_ptr<const dframe::TarnDFrame> dframe_of(PyObject* obj) noexcept;

// The object rule: a column from Python objects (runs under the interpreter
// lock; never leaves a Python error set).
dframe::Series column_from_pyobjects(PyObject* const* items, Py_ssize_t n);

// `Series::into_py`: a new list of float, str or bool.
PyObject* series_into_py(const dframe::Series& s) noexcept;

// A scalar argument of frame methods: bool, number or text.
struct PyCell {
    enum class Tag { B, F, S } tag = Tag::F;
    bool b = false;
    double f = 0;
    std::string s;
};
// Converts argument `name`'s value; false with the TypeError set.
bool to_pycell(PyObject* value, const char* name, PyCell& out);

// The same as the bodies take it.
bool arg_cell(PyObject* value, const char* name, dframe::Cell& out);

// True for a Python bool or a NumPy boolean scalar.
bool is_bool_like(PyObject* obj, bool& value) noexcept;

// Creates the class (when not yet created) and adds it to `module` as
// "TarnDFrame". False with an exception set on failure.
bool add_dframe_class(PyObject* module);

// The same for "TarnDFrameGroupBy" and "DFrameBuilder".
bool add_dframe_groupby_class(PyObject* module);
bool add_dframe_builder_class(PyObject* module);

}  // namespace tarn::py
